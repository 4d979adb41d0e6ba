/*
 * Stands in for the desktop in tests: a dialog call builds a record, takes the front answer of its
 * queue or a fallback, appends the record to the shared call list and returns the answer. Open and
 * save dialogs draw on one queue, so file answers must be queued in the order the two kinds of
 * dialog appear. Printing, starting programs and recent documents are recorded too, while event
 * processing is only counted.
 */
#include "platform/scripted_services.h"

#include <QCoreApplication>
#include <QPrinter>

#include "platform/app_info.h"
#include "platform/recent_documents.h"
#include "platform/text_printer.h"

namespace platform {

namespace {

// Takes the next queued answer for a call, or marks the call unscripted and
// gives the fallback answer.
template <typename Queue, typename Answer>
Answer TakeNext(Queue& queue, ScriptedServices::Call& call, Answer answer) {
  // One object for both ways out: GCC takes the copy of a second, empty
  // optional for a read of uninitialised memory.
  if (queue.empty()) {
    // Written through the reference, so callers append their record after this call; a copy stored
    // earlier would miss the mark.
    call.unscripted = true;
  } else {
    answer = queue.front();
    queue.pop_front();
  }
  return answer;
}

}  // namespace

int ScriptedServices::MsgBox(const QString& prompt, int style, const QString& title) {
  Call call{QStringLiteral("MsgBox"), prompt, style, title.isEmpty() ? AppTitle() : title};
  // The low three bits hold the buttons: 48 & 7 is 0, giving vbOK, while 51 (vbYesNoCancel with
  // vbExclamation) gives 3 and so vbCancel.
  const int answer = TakeNext(msgBoxAnswers, call, (style & 7) == 0 ? int(vbOK) : int(vbCancel));
  calls.push_back(call);
  return answer;
}

QString ScriptedServices::InputBox(const QString& prompt, const QString& title) {
  Call call{QStringLiteral("InputBox"), prompt, 0, title.isEmpty() ? AppTitle() : title};
  const QString answer = TakeNext(inputAnswers, call, QString());
  calls.push_back(call);
  return answer;
}

std::optional<QString> ScriptedServices::ShowOpen(const FileDialogRequest& request) {
  Call call{QStringLiteral("ShowOpen"), request.fileName, request.flags, request.title};
  // A queued cancel is also an empty optional, but it leaves unscripted false, which tells it from
  // an empty queue.
  const auto answer = TakeNext(fileAnswers, call, std::optional<QString>());
  calls.push_back(call);
  return answer;
}

std::optional<QString> ScriptedServices::ShowSave(const FileDialogRequest& request) {
  Call call{QStringLiteral("ShowSave"), request.fileName, request.flags, request.title};
  const auto answer = TakeNext(fileAnswers, call, std::optional<QString>());
  calls.push_back(call);
  return answer;
}

bool ScriptedServices::ShowPrinter(QPrinter& printer, bool setupOnly) {
  Call call{QStringLiteral("ShowPrinter"), QString(), setupOnly ? 1 : 0, QString()};
  bool accept = false;
  if (!printerAnswers.empty()) {
    // Copied out, not bound by reference, because the pop destroys the element.
    const auto [ok, pdfPath] = printerAnswers.front();
    printerAnswers.pop_front();
    accept = ok;
    if (ok && !pdfPath.isEmpty()) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdfPath);
    }
  } else {
    call.unscripted = true;
  }
  calls.push_back(call);
  return accept;
}

bool ScriptedServices::PrintText(QPrinter& printer, const QString& text) {
  // Recorded before the check below, so a refused print shows up as well.
  calls.push_back({QStringLiteral("PrintText"), text, 0, printer.outputFileName()});
  // Only a printer aimed at a file prints for real in a test.
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return false;
  return PrintPlainText(printer, text);
}

void ScriptedServices::OpenInWebBrowser(const QString& path, const QString& workingDirectory) {
  calls.push_back({QStringLiteral("OpenInWebBrowser"), path, 0, workingDirectory});
}

bool ScriptedServices::StartProgram(const QString& path) {
  calls.push_back({QStringLiteral("StartProgram"), path, 0, QString()});
  return startProgramResult;
}

void ScriptedServices::AddToRecentDocuments(const QString& path) {
  calls.push_back({QStringLiteral("AddToRecentDocuments"), path, 0, QString()});
  if (forwardRecentDocuments) QueueRecentDocument(path);
}

void ScriptedServices::DoEvents() {
  // Counted first, since handlers run by processEvents may call back into this object.
  ++doEventsCalls;
  QCoreApplication::processEvents();
}

std::vector<ScriptedServices::Call> ScriptedServices::CallsOf(const QString& kind) const {
  std::vector<Call> result;
  for (const Call& call : calls)
    if (call.kind == kind) result.push_back(call);
  return result;
}

}  // namespace platform
