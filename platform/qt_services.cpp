#include "platform/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include "platform/app_info.h"
#include "platform/recent_documents.h"
#include "platform/text_printer.h"
#include "platform/web_browser_launch.h"
#include "platform/window_frame.h"

namespace platform {
namespace {

// Null when none of the application's windows is active; the dialog then opens without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

QString titleOrApp(const QString& title) { return title.isEmpty() ? AppTitle() : title; }

// The window manager draws a box's title in its caption bar beside the
// window's icon and buttons; Qt sizes a message box by its text alone, so a
// short text cut a longer title in the middle. The box is made wide enough
// for the title in a bold caption face, the icon and three buttons, each
// about as wide as the caption bar is high.
void WidenForTitle(QMessageBox& box) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int frameCaption = FrameMargins(&box).top();
  const int caption = frameCaption > 0 ? frameCaption : metrics.height() + 8;
  const int width = metrics.horizontalAdvance(box.windowTitle()) + 4 * caption + 2 * metrics.averageCharWidth();
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

std::optional<QString> runFileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(dialogParent(), request.title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(QtNameFilters(request.filter));
  // Qt asks before overwriting by default, so the question is turned off unless the request's
  // flags contain the bit 2.
  if (save && !(request.flags & 2)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

// For example, "Pictures|*.bmp;*.gif|All (*.*)|*.*" gives "Pictures (*.bmp *.gif)" and "All (*)".
// Qt reads the patterns from the parentheses, so they are added when the description lacks them
// and rewritten when it shows them.
QStringList QtNameFilters(const QString& filter) {
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Stops before a part without a partner, so the empty piece after a trailing bar is ignored and
  // an empty filter gives an empty list.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const QString pattern = parts[i + 1];
    // "*.*" means every file; on this system many names have no dot.
    QString qtPattern = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    qtPattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString shown = QStringLiteral("(%1)").arg(pattern);
    if (description.contains(shown))
      description.replace(shown, QStringLiteral("(%1)").arg(qtPattern));
    else
      description += QStringLiteral(" (%1)").arg(qtPattern);
    result << description;
  }
  return result;
}

QString BoxText(const QString& text) {
  QString result = text;
  // The pair has to go first; replacing lone carriage returns before it would turn each "\r\n"
  // into two line breaks.
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

int QtServices::MsgBox(const QString& prompt, int style, const QString& title) {
  QMessageBox box(dialogParent());
  box.setWindowTitle(titleOrApp(title));
  box.setText(BoxText(prompt));
  switch (style & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QList<QPair<QMessageBox::StandardButton, int>> buttons;
  switch (style & 7) {
    case 1: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case 3: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
    case 4: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
  }
  for (const auto& [button, answer] : buttons) box.addButton(button);
  box.setDefaultButton(buttons.constFirst().first);
  if ((style & 7) == 0) box.setEscapeButton(QMessageBox::Ok);
  WidenForTitle(box);
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  for (const auto& [button, answer] : buttons)
    if (button == clicked) return answer;
  return (style & 7) == 0 ? vbOK : vbCancel;
}

QString QtServices::InputBox(const QString& prompt, const QString& title) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(dialogParent(), titleOrApp(title), BoxText(prompt), QLineEdit::Normal, QString(), &ok);
  // Cancel gives an empty string, so a caller testing isEmpty() sees it just like a blank entry
  // that was accepted.
  return ok ? text : QString();
}

std::optional<QString> QtServices::ShowOpen(const FileDialogRequest& request) {
  return runFileDialog(request, false);
}

std::optional<QString> QtServices::ShowSave(const FileDialogRequest& request) {
  return runFileDialog(request, true);
}

bool QtServices::ShowPrinter(QPrinter& printer, bool setupOnly) {
  QPrintDialog dialog(&printer, dialogParent());
  // The system's printers and printing to a PDF file, with the printer's
  // properties (paper, orientation). Printing always prints the whole text,
  // so no page range, selection or current page is offered.
  QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
  if (!setupOnly) options |= QAbstractPrintDialog::PrintCollateCopies;
  dialog.setOptions(options);
  if (setupOnly) {
    // The setup form only chooses the printer and its settings.
    dialog.setWindowTitle(QObject::tr("Print Setup"));
    // The dialog's button box is a child widget with no accessor of its own, so it is searched
    // for, and a box without an OK button is passed over.
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QObject::tr("OK"));
  }
  return dialog.exec() == QDialog::Accepted;
}

bool QtServices::PrintText(QPrinter& printer, const QString& text) { return PrintPlainText(printer, text); }

bool QtServices::ClipboardHasText() {
  // The clipboard can hand back a null pointer, so it is tested before hasText().
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

QString QtServices::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void QtServices::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void QtServices::OpenInWebBrowser(const QString& path, const QString& workingDirectory) {
  platform::OpenInWebBrowser(path, workingDirectory);
}

// The path is the program itself, run without arguments; the result tells whether it started, not
// how it ended.
bool QtServices::StartProgram(const QString& path) { return QProcess::startDetached(path, {}); }

// The list is written by a thread of its own, so the window that opened or
// saved the document paints at once; main waits for the writer before the
// program ends.
void QtServices::AddToRecentDocuments(const QString& path) { QueueRecentDocument(path); }

// Event handlers run inside this call, so the caller's state may have changed when it returns.
void QtServices::DoEvents() { QCoreApplication::processEvents(); }

// Asks the main event loop to finish with code 0 and returns, so statements after the call still
// run.
void QtServices::EndProgram() { QCoreApplication::exit(0); }

}  // namespace platform
