#include "editor/colour_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

#include "editor/colour_text.h"
#include "editor/dialog_font.h"
#include "editor/document_window.h"
#include "editor/form_dialog.h"
#include "editor/form_widgets.h"
#include "editor/main_window.h"
#include "platform/text_box.h"
#include "platform/twips.h"

namespace editor {

using platform::PlaceTwips;
using platform::TwipsToPixels;

namespace {

QLabel* NewCaption(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The caption labels stand on the border colour, which on this desktop is
  // the colour of a button face.
  SetBackColor(label, parent->palette().color(QPalette::Button));
  PlaceTwips(label, left, top, width, 255);
  return label;
}

QLabel* NewValueLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                      const QColor& back, const QColor& fore) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
  // Centred in height, so that the stand-in face, a little taller than the
  // designed one, is not cut off at the bottom.
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::WindowText, fore);
  label->setPalette(palette);
  // A label does not paint its Window colour by itself; without this the back colour set above
  // would not show.
  label->setAutoFillBackground(true);
  PlaceTwips(label, left, top, width, height);
  return label;
}

// A bar that the keyboard moves, as a focused scroll bar is expected to:
// Qt's own take no keys.
class ColourBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  // Translates keys into the slider's own actions, so a key press changes the value and emits
  // valueChanged just as the mouse does. Keys not listed go to the base class and return before
  // any action is triggered.
  void keyPressEvent(QKeyEvent* event) override {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up: action = SliderSingleStepSub; break;
      case Qt::Key_Right:
      case Qt::Key_Down: action = SliderSingleStepAdd; break;
      case Qt::Key_PageUp: action = SliderPageStepSub; break;
      case Qt::Key_PageDown: action = SliderPageStepAdd; break;
      case Qt::Key_Home: action = SliderToMinimum; break;
      case Qt::Key_End: action = SliderToMaximum; break;
      default: QScrollBar::keyPressEvent(event); return;
    }
    // The slider keeps the result within its range: Page Down at 250 stops at 255, not 260.
    triggerAction(action);
    event->accept();
  }

  // Qt's scroll bars draw no sign of the focus; a bar the keys move shows it
  // as a dotted frame around its thumb while it has it.
  void paintEvent(QPaintEvent* event) override {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QStyleOptionSlider bar;
    initStyleOption(&bar);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this).adjusted(2, 2, -2, -2);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
};

QScrollBar* NewBar(QWidget* parent, const char* name, const QString& colour, int left, int top, int width) {
  auto* bar = new ColourBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  // A screen reader names each bar by the colour it mixes.
  bar->setAccessibleName(colour);
  bar->setRange(0, 255);
  bar->setSingleStep(1);
  bar->setPageStep(10);
  bar->setValue(0);
  bar->setFocusPolicy(Qt::StrongFocus);
  PlaceTwips(bar, left, top, width, 255);
  return bar;
}

}  // namespace

ColourForm::ColourForm(MainWindow& main) : Form(QString::fromLatin1(kName)), main_(main) {}

QWidget* ColourForm::CreateWindow() {
  // No owner: it stands on its own beside the main window.
  auto* window = new FormDialog(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window->setObjectName(QString::fromLatin1(kName));
  window->setWindowTitle(QStringLiteral("HTML Color Selection"));
  window->setFont(SansSerifDialogFont(true));
  window->setFixedSize(TwipsToPixels(6165), TwipsToPixels(2640));
  window->setAutoFillBackground(true);
  connect(window, &FormDialog::CancelPressed, this, &ColourForm::cmdCancel_Click);

  auto* picture = new QFrame(window);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  picture->setFocusPolicy(Qt::TabFocus);
  PlaceTwips(picture, 0, 0, 6135, 2055);

  redScroll_ = NewBar(picture, "RedScroll", QStringLiteral("Red"), 120, 120, 3255);
  grnScroll_ = NewBar(picture, "GrnScroll", QStringLiteral("Green"), 120, 480, 3255);
  bluScroll_ = NewBar(picture, "BluScroll", QStringLiteral("Blue"), 120, 960, 3135);
  for (QScrollBar* bar : {redScroll_.data(), grnScroll_.data(), bluScroll_.data()})
    connect(bar, &QScrollBar::valueChanged, this, &ColourForm::ScrollChange);

  const QPalette& palette = window->palette();
  const QColor back = palette.color(QPalette::Base);
  const QColor fore = palette.color(QPalette::Text);
  NewCaption(picture, "Label6", QStringLiteral("Colour"), 3600, 120, 615);
  lbAllCol_ = NewValueLabel(picture, "lbAllCol", 3600, 480, 495, 975, back, fore);
  lbRed_ = NewValueLabel(picture, "lbRed", 4320, 480, 735, 255, back, fore);
  lbGrn_ = NewValueLabel(picture, "lbGrn", 4320, 840, 735, 255, back, fore);
  lbBlu_ = NewValueLabel(picture, "lbBlu", 4320, 1200, 735, 255, back, fore);
  NewValueLabel(picture, "lbSys", 4320, 1560, 735, 255, back, fore);
  NewCaption(picture, "Label3", QStringLiteral("Red"), 5160, 480, 495);
  NewCaption(picture, "Label2", QStringLiteral("Green"), 5160, 840, 615);
  NewCaption(picture, "Label1", QStringLiteral("Blue"), 5160, 1200, 495);
  NewCaption(picture, "Label5", QStringLiteral("System"), 5160, 1560, 735);
  NewCaption(picture, "Label4", QStringLiteral("Hex Value"), 480, 1320, 975);
  lbHex_ = NewValueLabel(picture, "lbHex", 1680, 1320, 1575, 255, Qt::black, QColor(255, 0, 0));

  // No default button: Enter applies nothing.
  auto* apply = new QPushButton(QStringLiteral("Apply"), window);
  apply->setObjectName(QStringLiteral("cmdApply"));
  apply->setAutoDefault(false);
  PlaceTwips(apply, 3720, 2160, 1095, 375);
  connect(apply, &QPushButton::clicked, this, &ColourForm::cmdApply_Click);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), window);
  cancel->setObjectName(QStringLiteral("cmdcancel"));
  cancel->setAutoDefault(false);
  PlaceTwips(cancel, 4920, 2160, 1095, 375);
  connect(cancel, &QPushButton::clicked, this, &ColourForm::cmdCancel_Click);

  QWidget::setTabOrder(apply, picture);
  QWidget::setTabOrder(picture, bluScroll_);
  QWidget::setTabOrder(bluScroll_, grnScroll_);
  QWidget::setTabOrder(grnScroll_, redScroll_);
  QWidget::setTabOrder(redScroll_, cancel);
  apply->setFocus();

  // Placed from the screen's top-left corner, not centred; where the user
  // moves it, it stays for the rest of the run.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
  window->move(origin + QPoint(TwipsToPixels(1080), TwipsToPixels(1425)));
  return window;
}

// Matches the zero the bars start at, so Apply before any movement inserts "#000000".
void ColourForm::Form_Load() {
  RedValue = 0;
  GrnValue = 0;
  BluValue = 0;
}

// A cancel other than 0 refuses the unload. Without it the window and its bars would be destroyed,
// and the next load would start again from zero.
void ColourForm::Form_Unload(int& cancel) {
  cancel = 1;
  cmdCancel_Click();
}

// Reading all three bars makes it unnecessary to know which one sent the signal.
void ColourForm::ScrollChange() {
  RedValue = static_cast<std::int16_t>(redScroll_->value());
  GrnValue = static_cast<std::int16_t>(grnScroll_->value());
  BluValue = static_cast<std::int16_t>(bluScroll_->value());
  UpdateColorPreview(RedValue, GrnValue, BluValue);
}

// Red 255, green 128 and blue 0 pack to 33023; the hexadecimal label then shows "#FF8000" and the
// decimal ones " 255", " 128" and " 0".
void ColourForm::UpdateColorPreview(std::int16_t red, std::int16_t green, std::int16_t blue) {
  const std::int32_t value = ColorValue(red, green, blue);
  QPalette palette = lbAllCol_->palette();
  // Takes the packed value apart again, red from the lowest byte, as QColor wants the parts
  // separately.
  palette.setColor(QPalette::Window, QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
  lbAllCol_->setPalette(palette);
  lbHex_->setText(GetHexColor(red, green, blue));
  // Indexes 1 to 3 always give a number, so value_or only unwraps it here.
  lbRed_->setText(SignedDecimal(GetColorByte(value, 1).value_or(0)));
  lbGrn_->setText(SignedDecimal(GetColorByte(value, 2).value_or(0)));
  lbBlu_->setText(SignedDecimal(GetColorByte(value, 3).value_or(0)));
}

// The dialog is hidden even when no document is open; the insertion then does nothing.
void ColourForm::cmdApply_Click() {
  Hide();
  main_.ShowMainWindow();
  InsertColorMarkup(main_, QuotedColor(GetHexColor(RedValue, GrnValue, BluValue)));
}

void ColourForm::cmdCancel_Click() {
  Hide();
  main_.ShowMainWindow();
}

void InsertColorMarkup(MainWindow& main, const QString& colour) {
  DocumentWindow* document = main.ActiveDocument();
  // Opened from the toolbar, the dialog can outlive every document.
  if (!document) return;
  // Marks the document as changed, so that closing it asks about saving.
  document->Tag = QStringLiteral("1");
  // Must be read before the splice, which replaces the selection.
  const QString selected = document->txtDocument()->SelText();
  main.SpliceIntoActiveDocument(ColorMarkup(main.sContext, colour, selected), SpliceForm::Replace);
  // Runs after the splice, so that Cut, Copy and Delete follow the selection as it is now.
  main.SetContextSensitiveMenus();
  main.ShowMainWindow();
  // Cleared only after ColorMarkup has used it. The next insertion gets the plain attribute form
  // unless its caller sets the context again.
  main.sContext.clear();
}

}  // namespace editor
