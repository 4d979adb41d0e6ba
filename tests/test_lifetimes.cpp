// Object lifetimes: a form's window goes while the whole form is there, and
// nothing a window does once it has left its form reaches the form. The
// sanitized Debug run of these tests is what proves the teardown clean; the
// checks here catch what shows in any build.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editor/choice_form.h"
#include "editor/colour_form.h"
#include "editor/document_window.h"
#include "editor/link_form.h"
#include "editor/main_window.h"
#include "platform/form.h"
#include "platform/scripted_services.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

using namespace testing_support;

namespace {

// A form whose window has a button; its slots count every call, and its
// destructor marks when it began.
class ProbeForm : public platform::Form {
 public:
  ProbeForm(int& calls, bool& dying) : Form(QStringLiteral("frmProbe")), calls_(calls), dying_(dying) {}
  ~ProbeForm() override {
    dying_ = true;
    DiscardWindow();
  }

  QPointer<QPushButton> button;

 protected:
  QWidget* CreateWindow() override {
    auto* window = new QWidget;
    button = new QPushButton(window);
    connect(button, &QPushButton::clicked, this, [this] { ++calls_; });
    // A signal that the window sends as it dies.
    connect(button, &QObject::destroyed, this, [this] { ++calls_; });
    return window;
  }

 private:
  int& calls_;
  bool& dying_;
};

class FormLifetime : public ::testing::Test {
 protected:
  void SetUp() override { platform::setServices(&services); }
  platform::ScriptedServices services;
};

TEST_F(FormLifetime, AFormDestroyedLoadedTakesItsWindowAlongAndRunsNoneOfItsSlots) {
  int calls = 0;
  bool dying = false;
  QPointer<QWidget> window;
  {
    ProbeForm form(calls, dying);
    form.Show();
    window = form.WindowIfLoaded();
    QTest::mouseClick(form.button, Qt::LeftButton);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(platform::Form::LoadedForms(), std::vector<platform::Form*>{&form});
  }
  EXPECT_TRUE(dying);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(platform::Form::LoadedForms().empty());
}

TEST_F(FormLifetime, AnUnloadedWindowReachesItsFormNoMoreWhileItWaitsToBeDeleted) {
  int calls = 0;
  bool dying = false;
  ProbeForm form(calls, dying);
  form.Show();
  QPointer<QWidget> window = form.WindowIfLoaded();
  QPointer<QPushButton> button = form.button;
  ASSERT_TRUE(form.Unload());
  ASSERT_FALSE(window.isNull());  // deleted once control is back in the event loop
  button->click();
  Settle();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(calls, 0);
}

class ProgramLifetimeTest : public AppTest {};

TEST_F(ProgramLifetimeTest, DestroyingTheProgramWithEveryKindOfWindowLoadedAsksNothingAndLeavesNoWindow) {
  StartWith(1);
  // A second document, changed.
  Click(QStringLiteral("mnuFileNew"));
  QWidget* choice = Main().frmChoice().Window();
  choice->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
  choice->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  Active()->txtDocument()->SetText(QStringLiteral("unsaved"));
  ASSERT_EQ(Main().Documents().size(), 2u);
  // The hyperlink dialog in the frame, the colour dialog beside it and the
  // Insert Image dialog, each loaded and on screen.
  Click(QStringLiteral("mnuInsertLink"));
  Main().frmRGB().Show();
  ASSERT_NE(Main().frmInsertImg, nullptr);
  Main().frmInsertImg->Show();
  for (platform::Form* form : {static_cast<platform::Form*>(&Main().frmLink()),
                               static_cast<platform::Form*>(&Main().frmRGB()), Main().frmInsertImg.data()})
    ASSERT_TRUE(form->IsVisible()) << form->Name().toStdString();
  services.calls.clear();

  app.reset();
  Settle();
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(platform::Form::LoadedForms().empty());
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

}  // namespace
