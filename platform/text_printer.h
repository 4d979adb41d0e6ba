#pragma once

#include <QString>

class QPrinter;

namespace platform {

// Prints plain text as one job on the printer as it is set up: the default
// font, one printed line for each line of the text (CR LF, LF and CR each end
// a line; an empty line takes its place too), new pages as needed, and lines
// too long for the page broken at the right margin, between words where it
// can and anywhere else where it must, so nothing is cut off. A line break at
// the very end of the text ends the last line and starts no other.
// False on any error: the printer could not start, a page could not be
// begun, or the job failed.
bool PrintPlainText(QPrinter& printer, const QString& text);

}  // namespace platform
