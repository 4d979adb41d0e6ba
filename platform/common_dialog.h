#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace platform {

// The one common dialog object of the main window. Its settings persist from
// one use to the next, and each command sets only what it needs. Confirming a
// file in the open or save form moves the process's current directory to that
// file's folder; nothing else in the program moves it.
class CommonDialog {
 public:
  CommonDialog();
  ~CommonDialog();

  QString FileName;
  QString Filter;       // "desc|pattern|desc|pattern|"
  QString DialogTitle;
  int Flags = 0;        // 2: ask before replacing; 64: the print-setup form
  bool PrinterDefault = false;

  // Each returns false when the user cancelled; FileName then keeps its value.
  bool ShowOpen();
  bool ShowSave();
  // The printer dialog (its print-setup form when Flags has 64).
  bool ShowPrinter();

  // The process's default printer setup, which printing uses.
  QPrinter& Printer();

 private:
  bool Confirm(const std::optional<QString>& chosen);
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
