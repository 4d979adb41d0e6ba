#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "platform/form.h"

class QLabel;
class QScrollBar;

namespace editor {

class MainWindow;

// frmRGB: the colour dialog. Three bars mix a colour; Apply puts its text into
// the active document as sContext asks. A top-level window of its own, modal
// from the Format menu and modeless from the toolbar; it is only ever hidden,
// so it keeps its colour for the next use.
class ColourForm : public platform::Form {
  Q_OBJECT

 public:
  static constexpr const char* kName = "frmRGB";

  explicit ColourForm(MainWindow& main);
  ~ColourForm() override { DiscardWindow(); }

  void cmdApply_Click();
  void cmdCancel_Click();

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  // The close box cancels like the Cancel button; the dialog stays loaded.
  void Form_Unload(int& cancel) override;

 private:
  // RedScroll_Change, GrnScroll_Change and BluScroll_Change: whichever bar
  // moved, all three positions are stored.
  void ScrollChange();
  void UpdateColorPreview(std::int16_t red, std::int16_t green, std::int16_t blue);

  MainWindow& main_;
  // The stored colour that Apply inserts; only the bars write it.
  std::int16_t RedValue = 0;
  std::int16_t GrnValue = 0;
  std::int16_t BluValue = 0;
  QPointer<QScrollBar> redScroll_, grnScroll_, bluScroll_;
  QPointer<QLabel> lbAllCol_, lbRed_, lbGrn_, lbBlu_, lbHex_;
};

// Puts colour (the quoted colour text) into the active document in place of
// its selection, as a FONT element around it when sContext is "font" and as
// the COLOR attribute text before it otherwise; then clears sContext. With no
// document open it inserts nothing and leaves sContext as it is.
void InsertColorMarkup(MainWindow& main, const QString& colour);

}  // namespace editor
