// Open, Save and Save As, with the file reader and writer they share.
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "platform/ansi_text.h"
#include "platform/app_info.h"
#include "platform/file_io.h"
#include "platform/mouse_pointer.h"
#include "platform/services.h"
#include "platform/text_box.h"

namespace editor {
namespace {

// Each entry pairs a shown name with its pattern, bar by bar; Open and Save As both offer this
// list.
const QString kFilter = QStringLiteral("HTML Files (*.htm)|*.htm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
// Counted in bytes on disk: a file of 65000 still opens, one of 65001 is refused. An empty file
// passes too.
constexpr qint64 kLargestDocument = 65000;
constexpr int kSaveAsFlags = 82;

void ShowUnexpectedError() {
  platform::services().MsgBox(QStringLiteral("Unexpected Error"), platform::vbOKOnly, QString());
}

}  // namespace

void MainWindow::mnuFileOpen_Click() {
  cmDialog_.FileName.clear();
  cmDialog_.Filter = kFilter;
  cmDialog_.DialogTitle = platform::AppTitle();
  cmDialog_.FileName.clear();
  if (!cmDialog_.ShowOpen()) return;
  const QString path = cmDialog_.FileName;

  const qint64 length = platform::FileLengthOrMinusOne(path);
  if (length < 0 || length > kLargestDocument) {
    ShowUnexpectedError();
    return;
  }
  const Loaded loaded = LoadDocumentFile(path);
  // A file whose length said it fits and that then held more (one that grew,
  // or one of /proc whose length is 0) fails the size check all the same.
  if (loaded == Loaded::kTooLong) {
    ShowUnexpectedError();
    return;
  }
  if (loaded == Loaded::kWindow)
    if (DocumentWindow* document = ActiveDocument()) document->Tag = QStringLiteral("0");
  AddToRecentDocuments(path);
}

MainWindow::Loaded MainWindow::LoadDocumentFile(const QString& path) {
  // No more than one byte past the limit is read, whatever the file's length
  // said.
  platform::ReadResult file = platform::ReadWholeFile(path, kLargestDocument);
  if (file.tooLong) return Loaded::kTooLong;
  if (!file.opened) {
    platform::services().MsgBox(QStringLiteral("Can't open file: ") + path, platform::vbOKOnly, QString());
    return Loaded::kNoWindow;
  }
  platform::HourglassPointer hourglass;
  AddNewForm();
  DocumentWindow* document = ActiveDocument();
  if (!document) return Loaded::kWindow;
  // A read that fails after the file opened leaves the new window empty.
  if (file.ok) {
    const platform::DecodedText decoded = platform::DecodeAnsiText(file.bytes);
    document->bytewise = decoded.bytewise;
    document->txtDocument()->SetText(decoded.text);
  }
  document->SetCaption(path);
  document->Tag = QStringLiteral("0");
  return Loaded::kWindow;
}

void MainWindow::mnuFileSave_Click() {
  if (DocumentWindow* document = ActiveDocument()) SaveDocument(*document);
}

void MainWindow::mnuFileSaveAs_Click() {
  if (DocumentWindow* document = ActiveDocument()) SaveDocumentAs(*document);
}

bool MainWindow::SaveDocument(DocumentWindow& document) {
  // The caption doubles as the file path. One whose first ten characters equal kUntitled has no
  // file yet, so it goes to Save As even when nothing was changed.
  if (document.Caption().left(10) == QLatin1String(DocumentWindow::kUntitled)) return SaveDocumentAs(document);
  // Nothing to write counts as success, so a caller that saves before closing can go on.
  if (!document.IsChanged()) return true;
  return SaveDocumentText(document, document.Caption());
}

bool MainWindow::SaveDocumentAs(DocumentWindow& document) {
  // The dialog object is shared with Open, which sets no flags of its own; that is why both ways
  // out of this method put Flags back to 0.
  cmDialog_.Flags = kSaveAsFlags;
  cmDialog_.Filter = kFilter;
  cmDialog_.DialogTitle = platform::AppTitle();
  cmDialog_.FileName = document.Caption();
  if (!cmDialog_.ShowSave()) {
    cmDialog_.Flags = 0;
    return false;
  }
  const QString path = cmDialog_.FileName;
  const bool written = SaveDocumentText(document, path);
  document.SetCaption(path);
  cmDialog_.Flags = 0;
  AddToRecentDocuments(path);
  return written;
}

bool MainWindow::SaveDocumentText(DocumentWindow& document, const QString& path) {
  QString error;
  {
    // The enclosing block ends the hourglass's life before a message box can appear.
    platform::HourglassPointer hourglass;
    const QByteArray bytes = platform::EncodeAnsiText(document.txtDocument()->Text(), document.bytewise);
    error = platform::ReplaceFileContents(path, bytes);
  }
  // An empty string from ReplaceFileContents means that the file was written.
  if (!error.isEmpty()) {
    platform::services().MsgBox(error, platform::vbOKOnly | platform::vbExclamation, platform::AppTitle());
    // The file does not hold the text: the document stays changed, so its
    // close still asks.
    document.Tag = QStringLiteral("1");
    return false;
  }
  // From here on a plain Save writes to this path without asking.
  document.SetCaption(path);
  document.Tag = QStringLiteral("0");
  return true;
}

void MainWindow::AddToRecentDocuments(const QString& path) { platform::services().AddToRecentDocuments(path); }

}  // namespace editor
