#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "editor/selection_splice.h"
#include "platform/common_dialog.h"
#include "platform/form.h"

class QAction;
class QComboBox;
class QMdiArea;
class QMenu;

namespace platform {
class KeyedToolbar;
}

namespace editor {

class DocumentWindow;
class SplashForm;
class ChoiceForm;
class LinkForm;
class ColourForm;
class AboutForm;

// frmMain: the multiple-document frame with the menu bar, the toolbar and its
// tag list. It owns the document windows and offers the rest of the program
// the active document, the enabling of commands and the Save command.
class MainWindow : public platform::Form {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  // Start-up: shows the splash screen, the first window of the program.
  void Start();

  // Shared procedures.
  void CheckDocumentType();
  void FillTagListPlease();
  DocumentWindow* AddNewForm();
  void SetAsHtml();
  void DeleteSelectedText();
  void SetContextSensitiveMenus();

  // The document commands work on: the active child window when it is a
  // document; while another child window (the hyperlink dialog) is active,
  // the document window that was active last. Null when none is open.
  DocumentWindow* ActiveDocument();
  // The one way commands put text into a document: reads its text and
  // selection, splices, writes the whole text back and puts the caret at the
  // old selection start with nothing selected.
  void SpliceIntoActiveDocument(const QString& inserted, SpliceForm form);
  // Saves a given document by the rules of the Save command; false when the
  // save was cancelled or failed.
  bool SaveDocument(DocumentWindow& document);
  bool SaveDocumentAs(DocumentWindow& document);

  // File menu.
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileClose_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFilePrintSetup_Click();
  void mnuFilePrint_Click();
  void mnuFileExit_Click();
  // Edit menu.
  void mnuEditCut_Click();
  void mnuEditCopy_Click();
  void mnuEditPaste_Click();
  void mnuEditDelete_Click();
  void mnuEditSelectAll_Click();
  void mnuEditWordWrap_Click();
  // Format menu.
  void mnuFormatFontEmphasis_Click();
  void mnuFormatFontItalic_Click();
  void mnuFormatFontUnderline_Click();
  void mnuFormatFontStrikeThrough_Click();
  void mnuFormatFontBlink_Click();
  void mnuFormatFontSmall_Click();
  void mnuFormatFontLarge_Click();
  void mnuFormatFontBold_Click();
  void mnuFormatFontColor_Click();
  void mnuFormatColor_Click();
  void mnuFormatCenter_Click();
  // View menu.
  void mnuViewBrowser_Click();
  void mnuViewIE_Click();
  // Insert menu.
  void mnuInsertMarquee_Click();
  void mnuInsertHorizontalLine_Click();
  void mnuInsertPicture_Click();
  void mnuInsertLink_Click();
  void mnuInsertParagraphCurrent_Click();
  void mnuInsertParaNewLine_Click();
  void mnuInsertBreakCurrent_Click();
  void mnuInsertNewLine_Click();
  void mnuInsertTextBox_Click();
  void mnuInsertCombo_Click();
  // Window menu.
  void mnuCascade_Click();
  void mnuWindowTHorizontal_Click();
  void mnuWindowVertical_Click();
  void mnuWindowArrangeAllIcons_Click();
  // Help menu.
  void mnuHelpAbout_Click();

  void Toolbar1_ButtonClick(const QString& key);

  // Controls; each loads the window when it is not loaded.
  QMainWindow* Frame();
  QMdiArea* MdiArea();
  platform::KeyedToolbar* Toolbar1();
  QComboBox* cboTagChoices();
  // A menu item or a menu by its name ("mnuFileSave", "mnuFormat").
  QAction* Menu(const QString& name);
  platform::CommonDialog& cmDialog() { return cmDialog_; }
  SplashForm& frmSplash() { return *splash_; }
  ChoiceForm& frmChoice() { return *choice_; }
  LinkForm& frmLink() { return *link_; }
  ColourForm& frmRGB() { return *rgb_; }
  AboutForm& frmAboutBox() { return *about_; }
  // Gives the main window back after a dialog: shows it, or brings it
  // forward as it stands when it is up already.
  void ShowMainWindow();

  // Puts a child window into the frame: content in a new child window, or a
  // child window made already. The form is unloaded with the frame.
  QMdiSubWindow* AddChildWindow(platform::Form& form, QWidget* content);
  // The document windows that are loaded, oldest first.
  std::vector<DocumentWindow*> Documents() const;

  // True when an enabled menu item owns the key: the text box then lets the
  // shortcut run instead of taking the key itself.
  bool ShortcutOwnedByEnabledItem(const QKeySequence& key) const;

  // Commands of the other subsystems, wired in at start-up. The subsystems
  // go before the main window: a command does nothing once its own is gone.
  std::function<void()> insertPictureCommand;
  std::function<void()> viewBrowserCommand;
  std::function<void()> viewDefaultBrowserCommand;
  // Windows of the other subsystems that the main window's unload unloads;
  // each is null once its form is gone.
  QPointer<platform::Form> frmInsertImg;
  QPointer<platform::Form> frmWebBrowser;

  // The tag list file: xxx.dat beside the program.
  QString tagListPath;

  // Read by the colour insertion: "font" or "format"; empty after each use.
  QString sContext;

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void ShowWindow(QWidget* window) override;

 private:
  void CreateMenus(QMainWindow* frame);
  void CreateToolbar(QMainWindow* frame);
  void RebuildWindowMenu();
  void OnSubWindowActivated(QMdiSubWindow* window);
  void MDIForm_Unload();
  void ArrangeTiled(bool horizontally);
  QRect ArrangeArea() const;

  // Module procedures of the file commands.
  enum class Loaded { kNoWindow, kWindow, kTooLong };
  Loaded LoadDocumentFile(const QString& path);
  bool SaveDocumentText(DocumentWindow& document, const QString& path);
  void AddToRecentDocuments(const QString& path);

  platform::CommonDialog cmDialog_;
  std::unique_ptr<SplashForm> splash_;
  std::unique_ptr<ChoiceForm> choice_;
  QPointer<QMainWindow> frame_;
  QPointer<QMdiArea> mdi_;
  QPointer<platform::KeyedToolbar> toolbar_;
  QPointer<QComboBox> tagChoices_;
  QPointer<QMenu> windowMenu_;
  std::vector<QAction*> windowListActions_;
  // The menu bar's items and menus by name, filled once when it is built.
  QHash<QString, QAction*> menuItems_;
  std::vector<std::pair<QPointer<QMdiSubWindow>, platform::Form*>> children_;
  QPointer<DocumentWindow> lastActiveDocument_;
  std::unique_ptr<LinkForm> link_;
  std::unique_ptr<ColourForm> rgb_;
  std::unique_ptr<AboutForm> about_;
};

}  // namespace editor
