#include "editor/choice_form.h"

#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include "editor/form_dialog.h"
#include "editor/form_widgets.h"
#include "editor/main_window.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace editor {

using platform::PlaceTwips;

ChoiceForm::ChoiceForm(MainWindow& main) : Form(QStringLiteral("frmChoice")), main_(main) {}

QWidget* ChoiceForm::CreateWindow() {
  auto* window = new FormDialog(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                             Qt::WindowCloseButtonHint);
  window->setObjectName(QStringLiteral("frmChoice"));
  window->setWindowTitle(QStringLiteral("Gettin Started..."));
  window->setFixedSize(platform::TwipsToPixels(6090), platform::TwipsToPixels(4170));
  connect(window, &FormDialog::CancelPressed, this, &ChoiceForm::cmdCancel_Click);

  auto* frame = new QFrame(window);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameShape(QFrame::Box);
  PlaceTwips(frame, 0, 0, 6015, 2655);
  PlaceTwips(NewImage(frame, QStringLiteral("imgLogo"), QStringLiteral(":/images/logo.png")), 120, 240, 5775, 2265);
  PlaceTwips(NewImage(frame, QStringLiteral("imgTolo"), QStringLiteral(":/icons/quillo-32.png")), 240, 360, 495, 495);
  NewLabel(frame, QStringLiteral("lblCompanyProduct"), QStringLiteral("Dr. Vosk's Quillo"),
           LabelFont(QStringLiteral("Times New Roman"), 18, true, true), QColor(0x80, 0xFF, 0x80), 2640, 480);

  const char* names[] = {"Option1", "Option2", "Option3"};
  const QString captions[] = {QStringLiteral("Open a new HTML document"), QStringLiteral("Open a new text document"),
                              QStringLiteral("Open an existing document")};
  QWidget* previous = nullptr;
  // The buttons share the window as parent, which makes Qt keep them mutually exclusive. Their
  // tops are 360 twips apart: 2760, 3120 and 3480.
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(captions[i], window);
    option->setObjectName(QString::fromLatin1(names[i]));
    option->move(platform::TwipsToPixels(120), platform::TwipsToPixels(2760 + 360 * i));
    option->adjustSize();
    if (previous) QWidget::setTabOrder(previous, option);
    previous = option;
  }

  auto* ok = new QPushButton(QStringLiteral("Ok"), window);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  PlaceTwips(ok, 4920, 3720, 1095, 375);
  connect(ok, &QPushButton::clicked, this, &ChoiceForm::cmdOK_Click);

  auto* cancel = new QPushButton(QStringLiteral("Cancel"), window);
  cancel->setObjectName(QStringLiteral("cmdcancel"));
  // Without this, Cancel would become the button that Enter presses whenever it has the focus.
  cancel->setAutoDefault(false);
  PlaceTwips(cancel, 4920, 3240, 1095, 375);
  connect(cancel, &QPushButton::clicked, this, &ChoiceForm::cmdCancel_Click);
  // After the loop previous is the third option, so Tab goes from the options to Ok and then to
  // Cancel.
  QWidget::setTabOrder(previous, ok);
  QWidget::setTabOrder(ok, cancel);

  // Lets eventFilter see the window's Show event.
  window->installEventFilter(this);
  return window;
}

void ChoiceForm::ShowWindow(QWidget* window) {
  // Centred on the screen, caption and border included, where the window
  // manager would have put it anywhere.
  if (!window->isVisible()) CenterOnScreen(window);
  window->show();
}

// Finds the button by its object name, so 2 looks for Option2; a number without such a button
// gives false.
bool ChoiceForm::OptionChosen(int n) {
  auto* option = Window()->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(n));
  return option && option->isChecked();
}

bool ChoiceForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == WindowIfLoaded() && event->type() == QEvent::Show) {
    // Each showing puts the focus on the first option, which chooses it.
    if (auto* first = WindowIfLoaded()->findChild<QRadioButton*>(QStringLiteral("Option1"))) {
      // Checking this one clears the other two, so a choice from an earlier showing does not carry
      // over.
      first->setChecked(true);
      first->setFocus();
    }
  }
  return Form::eventFilter(watched, event);
}

void ChoiceForm::cmdOK_Click() {
  // Hiding instead of unloading matters here: a reloaded dialog would have nothing chosen.
  Hide();
  main_.Show();
  main_.CheckDocumentType();
}

void ChoiceForm::cmdCancel_Click() {
  // Comes first, so that the tests below see only what is left once this dialog is gone.
  Unload();
  // With documents open, ending at once would lose their changes: shut down
  // the normal way instead, where each changed document asks first. At
  // start-up there is nothing to lose.
  if (main_.IsLoaded())
    main_.mnuFileExit_Click();
  else if (!platform::Form::LoadedForms().empty())
    platform::services().EndProgram();  // (unloading the last window has ended it already)
}

}  // namespace editor
