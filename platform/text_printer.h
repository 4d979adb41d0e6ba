#pragma once

#include <QString>

class QPrinter;

namespace platform {

// Prints plain text as one job: the default font, line by line, new pages as
// needed, long lines broken at the right margin so nothing is cut off.
// False on any error.
bool PrintPlainText(QPrinter& printer, const QString& text);

}  // namespace platform
