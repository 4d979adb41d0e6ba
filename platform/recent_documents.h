#pragma once

#include <QString>

namespace platform {

// Adds the file to the desktop's list of recently used documents
// ($XDG_DATA_HOME/recently-used.xbel, the list file managers and file dialogs
// show), with its MIME type, this program as the application that used it and
// the current time. A list that exists but cannot be read is left alone. True
// when the list was written.
bool AddToRecentDocumentsList(const QString& path);

}  // namespace platform
