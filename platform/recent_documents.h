#pragma once

#include <QString>

namespace platform {

// Adds the file to the desktop's list of recently used documents
// ($XDG_DATA_HOME/recently-used.xbel, the list file managers and file dialogs
// show), with its MIME type, this program as the application that used it and
// the current time. A list that exists but cannot be read is left alone. True
// when the list was written. Waits while the program's own writer is writing
// the list, so the list never has two writers in this program at once.
bool AddToRecentDocumentsList(const QString& path);

// Hands the file to the program's one writer of the list, a thread of its
// own, and returns at once: the list is read, changed and written whole, which
// takes tens of milliseconds once it holds thousands of entries, and the
// window the user waits for must not wait for it. A relative name is the file
// in the current folder as it is now. Entries are written one after another,
// in the order they came.
void QueueRecentDocument(const QString& path);

// Waits until every entry queued so far is in the list. The program ends
// through here (and the writer's own end at exit does the same), so an entry
// queued right before the end is not lost.
void FinishRecentDocuments();

}  // namespace platform
