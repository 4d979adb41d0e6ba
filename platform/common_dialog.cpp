/*
 * Hands the stored settings to the platform services and, for open and save, passes the answer
 * through Confirm, which records the file and moves the current directory.
 */
#include "platform/common_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include "platform/services.h"

namespace platform {

constexpr int kPrintSetupFlag = 64;

CommonDialog::CommonDialog() = default;
CommonDialog::~CommonDialog() = default;

bool CommonDialog::Confirm(const std::optional<QString>& chosen) {
  if (!chosen) return false;
  FileName = *chosen;
  // Worked out before the move, since a relative name resolves against the old current directory.
  const QString folder = QFileInfo(*chosen).absolutePath();
  QDir::setCurrent(folder);
  return true;
}

bool CommonDialog::ShowOpen() { return Confirm(services().ShowOpen({FileName, Filter, DialogTitle, Flags})); }

bool CommonDialog::ShowSave() { return Confirm(services().ShowSave({FileName, Filter, DialogTitle, Flags})); }

bool CommonDialog::ShowPrinter() { return services().ShowPrinter(Printer(), (Flags & kPrintSetupFlag) != 0); }

QPrinter& CommonDialog::Printer() {
  // Created on first use, then kept, so later calls see the same setup.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

}  // namespace platform
