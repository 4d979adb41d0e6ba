/*
 * Builds a whole editor program on scripted services for each test, walks it through the splash
 * and the choice dialog, and gives the test bodies its menus, its active document and the widget
 * in focus. SetUp() installs the services before it makes the application, and TearDown() destroys
 * the application while those services still exist. Keys go to whatever widget has the focus at
 * that moment, so a test brings its window to the front first.
 */
#include "tests/support/app_test.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editor/choice_form.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "editor/splash_form.h"
#include "platform/form.h"
#include "platform/text_box.h"

namespace testing_support {

void Settle() {
  for (int i = 0; i < 3; ++i) {
    // Deferred deletions are sent by hand because processEvents() does not deliver them by itself
    // here; the further rounds catch what an earlier one posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  QTest::keyClick(focus, key, modifiers);
  return true;
}

bool TypeText(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  QTest::keyClicks(focus, text);
  return true;
}

bool WaitUntilActive(QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); });
}

bool TabTo(QWidget* target) {
  for (int presses = 0; presses < 32; ++presses) {
    if (QApplication::focusWidget() == target) return true;
    if (!PressKey(Qt::Key_Tab)) return false;
  }
  // Looks once more, since the loop checks before each press and would miss where the 32nd Tab
  // led.
  return QApplication::focusWidget() == target;
}

void AppTest::SetUp() {
  platform::setServices(&services);
  app = std::make_unique<app::Application>();
}

void AppTest::TearDown() {
  // Drops modal actions a test queued but never used, so that they cannot run in the next test's
  // boxes.
  platform::Form::ClearModalActions();
  app.reset();
  Settle();
}

editor::MainWindow& AppTest::Main() { return app->Main(); }

void AppTest::StartWith(int option) {
  app->Start();
  Main().frmSplash().MoveOn();
  QWidget* choice = Main().frmChoice().Window();
  auto* radio = choice->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option));
  radio->setChecked(true);
  choice->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

editor::DocumentWindow* AppTest::Active() { return Main().ActiveDocument(); }

QString AppTest::ActiveText() {
  editor::DocumentWindow* document = Active();
  return document ? document->txtDocument()->Text() : QString();
}

void AppTest::Click(const QString& menuItem) {
  QAction* action = Main().Menu(menuItem);
  ASSERT_NE(action, nullptr) << menuItem.toStdString();
  action->trigger();
}

bool AppTest::Enabled(const QString& menuItem) {
  QAction* action = Main().Menu(menuItem);
  return action && action->isEnabled();
}

void DocumentTest::SetUp() {
  AppTest::SetUp();
  StartWith(2);
}

platform::TextBox* DocumentTest::Box() { return Active()->txtDocument(); }

void DocumentTest::Prepare(const QString& text, int start, int length) {
  Box()->SetText(text);
  Box()->SetSelStart(start);
  Box()->SetSelLength(length);
  // Set after the text, so that it overwrites whatever the text change did to the tag; the menus
  // come last and see the final state.
  Active()->Tag = QStringLiteral("0");
  Main().SetContextSensitiveMenus();
}

}  // namespace testing_support
