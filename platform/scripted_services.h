#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/services.h"

namespace platform {

// The services for tests: answers are queued beforehand, and every call is
// recorded with its text, style and title, so a test can say exactly which box
// was shown with which words. A box with no queued answer is recorded as
// unscripted and answered OK (an OK-only box) or Cancel.
class ScriptedServices : public Services {
 public:
  struct Call {
    QString kind;   // "MsgBox", "InputBox", "ShowOpen", "ShowSave", "ShowPrinter", ...
    QString text;   // prompt, file name box, path
    int style = 0;  // message box style, dialog flags, or setup-only for the printer
    QString title;
    bool unscripted = false;
  };

  // Queued answers, taken in order by the calls of each kind.
  void QueueMsgBox(int answer) { msgBoxAnswers.push_back(answer); }
  void QueueInput(const QString& text) { inputAnswers.push_back(text); }
  void QueueFile(const QString& path) { fileAnswers.push_back(path); }
  void QueueFileCancel() { fileAnswers.push_back(std::nullopt); }
  // The printer dialog's answer; with a PDF path the printer prints to that file.
  void QueuePrinter(bool accept, const QString& pdfPath = QString()) { printerAnswers.push_back({accept, pdfPath}); }

  int MsgBox(const QString& prompt, int style, const QString& title) override;
  QString InputBox(const QString& prompt, const QString& title) override;
  std::optional<QString> ShowOpen(const FileDialogRequest& request) override;
  std::optional<QString> ShowSave(const FileDialogRequest& request) override;
  bool ShowPrinter(QPrinter& printer, bool setupOnly) override;
  bool PrintText(QPrinter& printer, const QString& text) override;
  bool ClipboardHasText() override { return clipboard.has_value(); }
  QString ClipboardText() override { return clipboard.value_or(QString()); }
  void SetClipboardText(const QString& text) override { clipboard = text; }
  void OpenInWebBrowser(const QString& path, const QString& workingDirectory) override;
  bool StartProgram(const QString& path) override;
  void AddToRecentDocuments(const QString& path) override;
  void DoEvents() override;
  void EndProgram() override { ++endProgramCalls; }

  // The calls of one kind, in order.
  std::vector<Call> CallsOf(const QString& kind) const;
  // Message boxes shown, in order.
  std::vector<Call> Boxes() const { return CallsOf(QStringLiteral("MsgBox")); }

  std::vector<Call> calls;
  std::deque<int> msgBoxAnswers;
  std::deque<QString> inputAnswers;
  std::deque<std::optional<QString>> fileAnswers;
  std::deque<std::pair<bool, QString>> printerAnswers;
  std::optional<QString> clipboard;  // text on the clipboard, or none
  bool startProgramResult = true;
  // The recent documents list is the real one, written by the program's own
  // writer (tests point XDG_DATA_HOME at a temporary folder), so a test can
  // read it back with GLib once FinishRecentDocuments() has returned.
  bool forwardRecentDocuments = true;
  int endProgramCalls = 0;
  int doEventsCalls = 0;
};

}  // namespace platform
