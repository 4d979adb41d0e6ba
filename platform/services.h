#pragma once

#include <QString>
#include <optional>

class QPrinter;

namespace platform {

// Answers of a message box, as the editor compares them.
enum MsgBoxAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Style values of a message box: buttons plus icon.
enum MsgBoxStyle {
  vbOKOnly = 0,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbExclamation = 48,
  vbInformation = 64,
};

// What a file dialog is asked to show; the common dialog object fills it from
// its persistent settings.
struct FileDialogRequest {
  QString fileName;   // the file name box
  QString filter;     // "desc|pattern|desc|pattern|"
  QString title;
  int flags = 0;      // bit 2: ask before replacing an existing file
};

// Every modal or outward call the program makes on the desktop goes through
// here, so that tests can script the answers and see exactly what was asked.
class Services {
 public:
  virtual ~Services() = default;

  // A message box; an empty title means the application title. Returns one
  // of MsgBoxAnswer.
  virtual int MsgBox(const QString& prompt, int style, const QString& title) = 0;
  // An input box; Cancel and an empty OK both give "".
  virtual QString InputBox(const QString& prompt, const QString& title) = 0;

  // The open and save forms of the common dialog: the chosen path, or nothing
  // when the user cancelled.
  virtual std::optional<QString> ShowOpen(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> ShowSave(const FileDialogRequest& request) = 0;
  // The printer dialog (setupOnly: its print-setup form) on the process's one
  // printer; false when cancelled.
  virtual bool ShowPrinter(QPrinter& printer, bool setupOnly) = 0;
  // Prints the text as one job; false on any error.
  virtual bool PrintText(QPrinter& printer, const QString& text) = 0;

  virtual bool ClipboardHasText() = 0;
  virtual QString ClipboardText() = 0;
  virtual void SetClipboardText(const QString& text) = 0;

  // Opens a saved file in the desktop's web browser, the program started in
  // the working directory given.
  virtual void OpenInWebBrowser(const QString& path, const QString& workingDirectory) = 0;
  // Starts a program by its path, without a shell; false when it cannot start.
  virtual bool StartProgram(const QString& path) = 0;
  virtual void AddToRecentDocuments(const QString& path) = 0;
  // Lets every pending event run once.
  virtual void DoEvents() = 0;
  // Ends the program at once.
  virtual void EndProgram() = 0;
};

// The services the program uses; set once at start-up (or by a test).
Services& services();
void setServices(Services* services);

}  // namespace platform
