#pragma once

#include <QString>

namespace platform {

// Opens a saved file in the desktop's web browser: the default application
// for text/html, started with the file's URI, without a shell, in the
// working folder given (or the one its desktop entry names). The file's
// contents are not looked at, so a page without an <HTML> head still goes
// to the browser and not to a text editor. Only where no application
// handles text/html itself is the path handed to xdg-open instead. Whether
// the program then shows the file is not reported.
void OpenInWebBrowser(const QString& path, const QString& workingFolder);

}  // namespace platform
