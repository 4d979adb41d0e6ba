// Start-up through the splash and the choice dialog, the main window's load,
// File > New and the shutdown.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "editor/choice_form.h"
#include "editor/document_window.h"
#include "editor/main_window.h"
#include "editor/splash_form.h"
#include "editor/splash_window.h"
#include "editor/window_layout.h"
#include "platform/keyed_toolbar.h"
#include "platform/text_box.h"
#include "tests/support/app_test.h"

using namespace testing_support;
using editor::DocumentWindow;

namespace {

class StartupTest : public AppTest {};

// One key and what it should do: movesOn is the expected outcome for both forms at once. The name
// becomes the end of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct SplashKey {
  const char* name;
  Qt::Key key;
  bool movesOn;
};

class SplashKeyTest : public AppTest, public ::testing::WithParamInterface<SplashKey> {};

TEST_P(SplashKeyTest, OnlyAKeyThatTypesACharacterMovesOn) {
  app->Start();
  QWidget* splash = Main().frmSplash().Window();
  ASSERT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  // The key is sent straight to the button, so the result does not depend on which widget has the
  // focus.
  QTest::keyClick(splash->findChild<QPushButton*>(QStringLiteral("cmdOk")), GetParam().key);
  // A key that moves on unloads the splash and shows the choice dialog; any other must leave the
  // splash loaded and the dialog hidden. The one flag, negated here, covers both halves.
  EXPECT_EQ(Main().frmSplash().IsLoaded(), !GetParam().movesOn);
  EXPECT_EQ(Main().frmChoice().IsVisible(), GetParam().movesOn);
}

// Enter, Esc and Space count as typing a character because they carry the codes 13, 27 and 32.
// Shift, the arrow and F1 carry none.
INSTANTIATE_TEST_SUITE_P(Keys, SplashKeyTest,
                         ::testing::Values(SplashKey{"Enter", Qt::Key_Return, true},
                                           SplashKey{"Esc", Qt::Key_Escape, true},
                                           SplashKey{"Space", Qt::Key_Space, true},
                                           SplashKey{"Letter", Qt::Key_Q, true},
                                           SplashKey{"Shift", Qt::Key_Shift, false},
                                           SplashKey{"Arrow", Qt::Key_Left, false},
                                           SplashKey{"F1", Qt::Key_F1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(StartupTest, SplashShowsTitleAndVersionAndMovesOnByItsFrameButNotItsLabels) {
  app->Start();
  QWidget* splash = Main().frmSplash().Window();
  EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.0.33"));
  EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("lblProductName"))->text(), QStringLiteral("Dr. Vosk's Quillo"));
  // Qt hands a mouse event that a widget ignores on to its parent, so a click on a label could
  // otherwise reach the surface behind it and count as a click there.
  QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("lblVersion")), Qt::LeftButton);
  EXPECT_TRUE(Main().frmSplash().IsLoaded());
  QWidget* frame = splash->findChild<QWidget*>(QStringLiteral("Frame1"));
  // Without a point the click would land in the middle of the frame, where a child widget may lie.
  // Two pixels in from the corner hits the frame itself.
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_FALSE(Main().frmSplash().IsLoaded());
  EXPECT_TRUE(Main().frmChoice().IsVisible());
}

// The program shows its splash screen before the rest of it is loaded; the
// form then takes that very window over, with its keys and clicks.
TEST_F(StartupTest, TheSplashShownBeforeTheProgramLoadedIsTheFormsWindowAndMovesOn) {
  QWidget* shown = editor::ShowSplashWindow();
  ASSERT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.0.33"));
  // The hand-over comes before Start, so that Start finds a window to use. The pointer comparison
  // below fails if the form builds a second one.
  Main().frmSplash().TakeShownWindow(shown);
  app->Start();
  ASSERT_EQ(Main().frmSplash().Window(), shown);
  EXPECT_TRUE(shown->isVisible());
  QTest::keyClick(shown->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::Key_Q);
  EXPECT_FALSE(Main().frmSplash().IsLoaded());
  EXPECT_TRUE(Main().frmChoice().IsVisible());
}

TEST_F(StartupTest, ChoiceDialogOpensWithTheFirstOptionChosen) {
  app->Start();
  // MoveOn takes the step directly, so this test does not depend on how keys and clicks are
  // handled.
  Main().frmSplash().MoveOn();
  QWidget* choice = Main().frmChoice().Window();
  EXPECT_EQ(choice->windowTitle(), QStringLiteral("Gettin Started..."));
  EXPECT_TRUE(choice->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
  // The main window waits for an answer: while the choice dialog is open it is not loaded yet.
  EXPECT_FALSE(Main().IsLoaded());
}

TEST_F(StartupTest, OkWithTheFirstOptionGivesOneUnchangedHtmlDocument) {
  StartWith(1);
  ASSERT_TRUE(Main().IsLoaded());
  EXPECT_TRUE(Main().Frame()->isMaximized());
  ASSERT_EQ(Main().Documents().size(), 1u);
  EXPECT_EQ(ActiveText(), editor::HtmlSkeleton());
  // Comparing with HtmlSkeleton alone would pass whatever that function returned. The count of 15
  // CR LF pairs ties down its shape and its kind of line break.
  EXPECT_EQ(ActiveText().count(QStringLiteral("\r\n")), 15);
  // Tag holds "0" for an unchanged document and "1" once its text has been edited. That is why the
  // close below raises no message box.
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  EXPECT_FALSE(Main().frmChoice().IsLoaded());
  // Closing it at once asks nothing.
  Click(QStringLiteral("mnuFileClose"));
  EXPECT_TRUE(services.Boxes().empty());
  EXPECT_TRUE(Main().Documents().empty());
}

TEST_F(StartupTest, CancelAtStartUpEndsBeforeTheMainWindowShows) {
  app->Start();
  Main().frmSplash().MoveOn();
  QTest::keyClick(Main().frmChoice().Window(), Qt::Key_Escape);
  // At least one call is enough here; the exact number of calls is left open.
  EXPECT_GE(services.endProgramCalls, 1);
  EXPECT_FALSE(Main().IsLoaded());
  EXPECT_FALSE(Main().frmChoice().IsLoaded());
}

TEST_F(StartupTest, OpeningAnExistingDocumentAndCancellingLeavesNoDocumentAndCommandsDisabled) {
  // The answer has to be queued first, because the file dialog opens inside StartWith(3).
  services.QueueFileCancel();
  StartWith(3);
  // The one recorded call shows that the dialog was really asked for, so the empty document list
  // comes from the cancel and not from a skipped step.
  EXPECT_EQ(services.CallsOf(QStringLiteral("ShowOpen")).size(), 1u);
  EXPECT_TRUE(Main().Documents().empty());
  EXPECT_FALSE(Enabled(QStringLiteral("mnuFileSave")));
  EXPECT_FALSE(Main().cboTagChoices()->isEnabled());
  // New stays enabled, which leaves a way on from a main window without documents.
  EXPECT_TRUE(Enabled(QStringLiteral("mnuFileNew")));
}

TEST_F(StartupTest, TheToolbarIsFlatAfterStartUpWithEveryPicture) {
  StartWith(2);
  platform::KeyedToolbar* toolbar = Main().Toolbar1();
  EXPECT_TRUE(toolbar->NativeStyle() & platform::KeyedToolbar::kFlatStyle);
  EXPECT_EQ(toolbar->ButtonCount(), 23);
  int pictures = 0;
  // Buttons are numbered from 1. A position without an action is passed over, and three of the 23
  // positions are expected to give no picture.
  for (int i = 1; i <= 23; ++i)
    if (QAction* button = toolbar->Button(i); button && !button->icon().isNull()) ++pictures;
  EXPECT_EQ(pictures, 20);
  EXPECT_EQ(toolbar->Key(17), QStringLiteral("InsertTag"));
  EXPECT_EQ(toolbar->Button(17)->toolTip(), QStringLiteral("Insert HTML Tag"));
  EXPECT_TRUE(toolbar->Button(1)->isCheckable());
  // The action does not know how it is drawn, so the flat look is checked on the tool button the
  // toolbar made for it. The cast gives null if there is no such button.
  auto* bold = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->Button(10)));
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(bold->autoRaise());
}

TEST_F(StartupTest, FileNewThenOkWithATextDocumentAddsAnEmptyActiveDocument) {
  StartWith(1);
  DocumentWindow* first = Active();
  // This edit sets the first document's Tag to "1". The last check shows that adding a new
  // document leaves that mark alone.
  first->txtDocument()->SetText(QStringLiteral("typed"));
  Click(QStringLiteral("mnuFileNew"));
  QWidget* choice = Main().frmChoice().Window();
  ASSERT_TRUE(choice->isVisible());
  choice->findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
  // The menu click has already returned with the dialog still open, so the test can pick an option
  // and press OK itself.
  choice->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  ASSERT_EQ(Main().Documents().size(), 2u);
  EXPECT_NE(Active(), first);
  EXPECT_EQ(ActiveText(), QString());
  EXPECT_EQ(Active()->Tag, QStringLiteral("0"));
  EXPECT_EQ(first->Tag, QStringLiteral("1"));
}

TEST_F(StartupTest, FileNewThenCancelShutsDownTheNormalWayAndCanBeCancelled) {
  StartWith(1);
  Active()->txtDocument()->SetText(QStringLiteral("unsaved"));
  Click(QStringLiteral("mnuFileNew"));
  // Cancelling the choice dialog starts the shutdown, which asks about the one changed document.
  // The answer is queued before the click because the question comes up during it.
  services.QueueMsgBox(platform::vbCancel);
  Main().frmChoice().Window()->findChild<QPushButton*>(QStringLiteral("cmdcancel"))->click();
  ASSERT_EQ(services.Boxes().size(), 1u);
  EXPECT_EQ(services.endProgramCalls, 0);
  EXPECT_TRUE(Main().IsLoaded());
  EXPECT_EQ(ActiveText(), QStringLiteral("unsaved"));
}

TEST_F(StartupTest, ExitWithTwoChangedDocumentsAsksTwiceAndCancelAtTheSecondKeepsIt) {
  StartWith(1);
  Active()->txtDocument()->SetText(QStringLiteral("one"));
  Main().AddNewForm();
  Active()->txtDocument()->SetText(QStringLiteral("two"));
  // Answers are used up in the order they are queued: No lets the first document close, Cancel
  // keeps the second and stops the shutdown. So one document, "two", remains, and a single further
  // No is enough for the next exit.
  services.QueueMsgBox(platform::vbNo);
  services.QueueMsgBox(platform::vbCancel);
  Click(QStringLiteral("mnuFileExit"));
  EXPECT_EQ(services.Boxes().size(), 2u);
  EXPECT_TRUE(Main().IsLoaded());
  ASSERT_EQ(Main().Documents().size(), 1u);
  EXPECT_EQ(Main().Documents()[0]->txtDocument()->Text(), QStringLiteral("two"));
  EXPECT_EQ(services.endProgramCalls, 0);
  // Answering No the next time ends the program.
  services.QueueMsgBox(platform::vbNo);
  Click(QStringLiteral("mnuFileExit"));
  EXPECT_FALSE(Main().IsLoaded());
  EXPECT_GE(services.endProgramCalls, 1);
}

TEST_F(StartupTest, WindowMenuArrangesTheDocuments) {
  StartWith(2);
  Main().AddNewForm();
  Main().AddNewForm();
  // A fixed size gives the windows room to be arranged and makes the positions below comparable.
  Main().Frame()->resize(900, 700);
  Click(QStringLiteral("mnuWindowVertical"));
  const auto documents = Main().Documents();
  const int width = documents[0]->SubWindow()->width();
  // Side by side means equal tops and growing left edges; after the horizontal command it is the
  // other way round.
  EXPECT_EQ(documents[0]->SubWindow()->geometry().top(), documents[1]->SubWindow()->geometry().top());
  EXPECT_LT(documents[0]->SubWindow()->geometry().left(), documents[1]->SubWindow()->geometry().left());
  EXPECT_GT(width, 0);
  Click(QStringLiteral("mnuWindowTHorizontal"));
  EXPECT_EQ(documents[0]->SubWindow()->geometry().left(), documents[1]->SubWindow()->geometry().left());
  EXPECT_LT(documents[0]->SubWindow()->geometry().top(), documents[1]->SubWindow()->geometry().top());
  Click(QStringLiteral("mnuCascade"));
  EXPECT_NE(documents[0]->SubWindow()->geometry().topLeft(), documents[1]->SubWindow()->geometry().topLeft());
}

TEST(WindowLayout, RestoredMainWindowIsThreeQuartersOfTheScreenCentred) {
  // Three quarters of 800 by 600 is 600 by 450. The rest is split evenly, (800 - 600) / 2 = 100
  // and (600 - 450) / 2 = 75, with the factor 15 carried through.
  const QRectF place = editor::SizeAndCenterRect(QSizeF(800 * 15, 600 * 15));
  EXPECT_EQ(place, QRectF(100 * 15, 75 * 15, 600 * 15, 450 * 15));
}

TEST(WindowLayout, CascadeStacksFromTheCornerEachAsLargeAsTheStackAllowsAndStartsAnewWhenFull) {
  const QRect area(0, 0, 400, 300);
  EXPECT_EQ(editor::CascadeRects(1, area, 20), (std::vector<QRect>{area}));
  // Three windows need two steps of 20, so each gives up 40 in both directions: 400 - 40 = 360 and
  // 300 - 40 = 260. A single window takes the whole area.
  EXPECT_EQ(editor::CascadeRects(3, area, 20),
            (std::vector<QRect>{QRect(0, 0, 360, 260), QRect(20, 20, 360, 260), QRect(40, 40, 360, 260)}));
  // A stack keeps each window at half the area or more (here eight steps of
  // 20 in 300 / 2): the ninth window starts again in the corner.
  const auto many = editor::CascadeRects(10, area, 20);
  ASSERT_EQ(many.size(), 10u);
  // The eighth window stands seven steps in, at 7 * 20 = 140, which leaves 400 - 140 = 260 by 300
  // - 140 = 160. All ten share that size, also those of the second stack.
  EXPECT_EQ(many[7], QRect(140, 140, 260, 160));
  EXPECT_EQ(many[8], QRect(0, 0, 260, 160));
  EXPECT_EQ(many[9].topLeft(), QPoint(20, 20));
  EXPECT_TRUE(editor::CascadeRects(0, area, 20).empty());
}

TEST(WindowLayout, TilingCoversTheAreaWithoutGaps) {
  const auto rects = editor::TileRects(3, QRect(0, 0, 100, 301), true);
  ASSERT_EQ(rects.size(), 3u);
  // 301 rows do not divide by three: the first windows get 100 each and the last takes the odd
  // row, so it ends exactly at the lower edge.
  EXPECT_EQ(rects[0], QRect(0, 0, 100, 100));
  EXPECT_EQ(rects[2], QRect(0, 200, 100, 101));
  EXPECT_TRUE(editor::TileRects(0, QRect(0, 0, 10, 10), false).empty());
}

TEST(WindowLayout, IconsLineUpFromTheBottomLeftAndWrap) {
  const auto rects = editor::IconRects({QSize(40, 20), QSize(40, 20), QSize(40, 20)}, QRect(0, 0, 100, 200));
  // Two icons of 40 fit into a width of 100, but a third would end at 120. It starts a new row
  // above the first, at 180 - 20 = 160.
  EXPECT_EQ(rects[0], QRect(0, 180, 40, 20));
  EXPECT_EQ(rects[1], QRect(40, 180, 40, 20));
  EXPECT_EQ(rects[2], QRect(0, 160, 40, 20));
}

}  // namespace
