#include "editor/splash_form.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "editor/choice_form.h"
#include "editor/form_widgets.h"
#include "platform/app_info.h"
#include "platform/twips.h"

namespace editor {

using platform::PlaceTwips;

SplashForm::SplashForm(ChoiceForm& choice) : Form(QStringLiteral("frmSplash")), choice_(choice) {}

QWidget* SplashForm::CreateWindow() {
  auto* window = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window->setObjectName(QStringLiteral("frmSplash"));
  window->setFixedSize(platform::TwipsToPixels(7425), platform::TwipsToPixels(4275));
  SetBackColor(window, QColor(0xC0, 0xC0, 0xC0));

  auto* frame = new ClickFrame(window);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameShape(QFrame::Box);
  PlaceTwips(frame, 30, 60, 7305, 4155);
  connect(frame, &ClickFrame::Clicked, this, &SplashForm::MoveOn);

  auto* logo = NewImage(frame, QStringLiteral("imgLogo"), QStringLiteral(":/images/logo.png"));
  PlaceTwips(logo, 120, 120, 6975, 3705);

  // The maker's name and the version stand over the dark logo: light colours
  // keep them readable.
  NewLabel(frame, QStringLiteral("lblCompanyProduct"), QStringLiteral("Quillo Works"),
           LabelFont(QStringLiteral("Times New Roman"), 18, true, true), QColor(0xFF, 0xD2, 0x7F), 1920, 240);
  NewLabel(frame, QStringLiteral("lblProductName"), QString(),
           LabelFont(QStringLiteral("Times New Roman"), 14.25, true), Qt::white, 3240, 720);
  // The two right-aligned labels end at the logo's right edge, whatever the
  // width of their text in the fonts at hand.
  constexpr int kLogoRight = 120 + 6975 - 60;
  NewRightLabel(frame, QStringLiteral("lblPlatform"), QStringLiteral("Win 95/NT"),
                LabelFont(QStringLiteral("Times New Roman"), 14.25, true), Qt::white, kLogoRight, 1440);
  NewRightLabel(frame, QStringLiteral("lblVersion"), QString(), LabelFont(QStringLiteral("Arial"), 12, true),
                QColor(0xE8, 0xE8, 0xE8), kLogoRight, 1800);

  auto* icon = NewImage(frame, QStringLiteral("imgTolo"), QStringLiteral(":/icons/quillo-32.png"));
  PlaceTwips(icon, 6480, 240, 495, 495);

  auto* warning = NewLabel(frame, QStringLiteral("lblWarning"), QStringLiteral("Web pages written by hand, tag by tag."),
                           LabelFont(QStringLiteral("Arial"), 8.25), Qt::black, 240, 3840);
  PlaceTwips(warning, 240, 3840, 6855, 195);

  auto* ok = new QPushButton(QStringLiteral("Ok"), frame);
  ok->setObjectName(QStringLiteral("cmdOk"));
  ok->setAutoDefault(false);
  PlaceTwips(ok, 5760, 3840, 1335, 255);
  connect(ok, &QPushButton::clicked, this, &SplashForm::MoveOn);

  // Key preview: the splash sees every key before its controls do.
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
  return window;
}

void SplashForm::Form_Load() {
  auto* window = WindowIfLoaded();
  SetLabelText(window, QStringLiteral("lblVersion"), platform::VersionText());
  SetLabelText(window, QStringLiteral("lblProductName"), platform::AppTitle());
  // Topmost comes with the window's hint; centre it on the screen.
  CenterOnScreen(window);
}

void SplashForm::MoveOn() {
  choice_.Show();
  Unload();
}

bool SplashForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsLoaded()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only a key that produces a character moves on: not Shift, an arrow or
    // a function key alone, nor Delete, which the X server gives the text
    // of the DEL control code but which types nothing.
    if (!key->text().isEmpty() && key->key() != Qt::Key_Delete) {
      MoveOn();
      return true;
    }
  }
  return Form::eventFilter(watched, event);
}

}  // namespace editor
