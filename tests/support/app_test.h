#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <Qt>
#include <memory>

#include "app/application.h"
#include "platform/scripted_services.h"

class QWidget;

namespace platform {
class TextBox;
}

namespace editor {
class DocumentWindow;
class MainWindow;
}  // namespace editor

// Waits, letting events run, until cond holds (five seconds at most), and
// fails the test there when it never does. (Qt's QTRY_ macros report to Qt
// Test's own log, which a GoogleTest run never reads.)
#define ASSERT_EVENTUALLY(cond) \
  ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(cond); })) << "waited in vain for: " #cond
#define ASSERT_EVENTUALLY_EQ(actual, expected)                                           \
  do {                                                                                   \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); });                       \
    ASSERT_EQ(actual, expected);                                                         \
  } while (false)

namespace testing_support {

// A whole program per test, on scripted services: real windows offscreen,
// boxes and dialogs answered from the test's queue.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  editor::MainWindow& Main();
  // Goes through the splash and the choice dialog with option n (1 HTML,
  // 2 text, 3 open) and OK, as a user does at start-up.
  void StartWith(int option);
  editor::DocumentWindow* Active();
  // The active document's text.
  QString ActiveText();
  // Runs a menu item as the user's click does.
  void Click(const QString& menuItem);
  bool Enabled(const QString& menuItem);

  platform::ScriptedServices services;
  std::unique_ptr<app::Application> app;
};

// A program started with one empty text document, the active one.
class DocumentTest : public AppTest {
 protected:
  void SetUp() override;
  platform::TextBox* Box();
  // An unchanged document with the given text and selection, the enabling
  // brought up to date with it as a mouse release would.
  void Prepare(const QString& text, int start, int length);
};

// Lets deferred deletions and queued events run.
void Settle();

// A key as the window system delivers it: to the widget that has the focus.
// False when no widget has it.
bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed into the widget that has the focus.
bool TypeText(const QString& text);
// Waits until the window is the active one, the one that takes the keys.
// (QWidget::isActiveWindow() says yes for any tool window without an owner.)
bool WaitUntilActive(QWidget* window);
// Tab until target has the focus, as a user moves through a window; false
// when a round of the window's controls never reaches it.
bool TabTo(QWidget* target);

}  // namespace testing_support
