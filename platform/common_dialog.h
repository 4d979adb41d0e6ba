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
  // Whether the printer dialog's choices become the default printer setup.
  // The print commands set it, and it is kept as a setting, but the printer
  // dialog always works on the one default setup (Printer()): what the user
  // picks in any confirmed dialog, the very first Print dialog included, is
  // what prints, and a Cancel leaves the setup as it was.
  bool PrinterDefault = false;

  // Each returns false when the user cancelled; FileName then keeps its value.
  bool ShowOpen();
  bool ShowSave();
  // The printer dialog on Printer() (its print-setup form when Flags has
  // 64); false when cancelled.
  bool ShowPrinter();

  // The process's default printer setup, which printing uses.
  QPrinter& Printer();

 private:
  bool Confirm(const std::optional<QString>& chosen);
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
