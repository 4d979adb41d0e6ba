#include "editor/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "editor/about_form.h"
#include "editor/choice_form.h"
#include "editor/colour_form.h"
#include "editor/document_window.h"
#include "editor/form_widgets.h"
#include "editor/link_form.h"
#include "editor/menu_table.h"
#include "editor/splash_form.h"
#include "editor/tag_list.h"
#include "editor/window_layout.h"
#include "platform/app_info.h"
#include "platform/drop_down_list.h"
#include "platform/keyed_toolbar.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/window_frame.h"

namespace editor {

MainWindow::MainWindow()
    : Form(QStringLiteral("frmMain")), tagListPath(platform::AppPath() + QStringLiteral("/xxx.dat")) {
  choice_ = std::make_unique<ChoiceForm>(*this);
  splash_ = std::make_unique<SplashForm>(*choice_);
  link_ = std::make_unique<LinkForm>(*this);
  rgb_ = std::make_unique<ColourForm>(*this);
  about_ = std::make_unique<AboutForm>(*this);
}

MainWindow::~MainWindow() {
  // The frame goes first, with the child windows inside it, while the main
  // window and the dialogs it owns are all still whole.
  DiscardWindow();
}

void MainWindow::Start() { splash_->Show(); }

QMainWindow* MainWindow::Frame() {
  Load();
  return frame_;
}

// Does not call Load, unlike its neighbours: it gives null while no frame exists, which is why
// LinkForm::ShowWindow tests the result.
QMdiArea* MainWindow::MdiArea() { return mdi_; }

platform::KeyedToolbar* MainWindow::Toolbar1() {
  Load();
  return toolbar_;
}

QComboBox* MainWindow::cboTagChoices() {
  Load();
  return tagChoices_;
}

QAction* MainWindow::Menu(const QString& name) {
  Load();
  // An unknown name gives null.
  return menuItems_.value(name, nullptr);
}

QWidget* MainWindow::CreateWindow() {
  auto* frame = new QMainWindow;
  frame_ = frame;
  frame->setObjectName(QStringLiteral("frmMain"));
  frame->setWindowTitle(QStringLiteral("Quillo"));
  QIcon icon;
  for (int size : {16, 32, 48, 256}) icon.addFile(QStringLiteral(":/icons/quillo-%1.png").arg(size));
  frame->setWindowIcon(icon);

  mdi_ = new QMdiArea(frame);
  mdi_->setObjectName(QStringLiteral("MDIClient"));
  mdi_->setActivationOrder(QMdiArea::CreationOrder);
  mdi_->setBackground(frame->palette().brush(QPalette::Dark));
  // A child window that lies past the frame's edges can be reached.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  frame->setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::OnSubWindowActivated);

  CreateMenus(frame);
  CreateToolbar(frame);
  return frame;
}

void MainWindow::CreateMenus(QMainWindow* frame) {
  // Holds the menu opened last at each level, so the table must list a menu before its entries and
  // go no deeper than level 2. A submenu at level 1 goes under menus[0] and is stored in menus[1],
  // where the level 2 entries after it find their parent.
  QMenu* menus[3] = {nullptr, nullptr, nullptr};
  for (const MenuEntry& entry : MenuTable()) {
    const QString name = QString::fromLatin1(entry.name);
    const QString caption = QString::fromUtf8(entry.caption);
    QMenu* parent = entry.level > 0 ? menus[entry.level - 1] : nullptr;
    if (!entry.handler && caption != QLatin1String("-")) {
      // A menu of the bar or a submenu.
      QMenu* menu = parent ? parent->addMenu(caption) : frame->menuBar()->addMenu(caption);
      menu->setObjectName(name);
      menu->menuAction()->setObjectName(name);
      // A menu is stored by its action, so Menu("mnuFormat") can enable or disable the whole menu
      // just like a single item.
      menuItems_.insert(name, menu->menuAction());
      menus[entry.level] = menu;
      if (name == QLatin1String("mnuWindow")) {
        windowMenu_ = menu;
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::RebuildWindowMenu);
      }
      continue;
    }
    QAction* action = caption == QLatin1String("-") ? parent->addSeparator() : parent->addAction(caption);
    action->setObjectName(name);
    menuItems_.insert(name, action);
    if (!entry.shortcut.isEmpty()) action->setShortcut(entry.shortcut);
    if (name == QLatin1String("mnuEditWordWrap")) action->setCheckable(true);
    if (entry.handler) {
      // Copied so that the connection does not depend on the table entry, a loop reference. In the
      // lambda, setChecked emits toggled but not triggered, so undoing the mark cannot run the
      // handler again.
      const auto handler = entry.handler;
      connect(action, &QAction::triggered, this, [this, action, handler] {
        // Qt turns a checkable item's mark before it reports the click; the
        // item's own handler decides about its mark, so undo that first.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        (this->*handler)();
      });
    }
  }
}

void MainWindow::CreateToolbar(QMainWindow* frame) {
  toolbar_ = new platform::KeyedToolbar(frame);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  // ImageList1: the toolbar's pictures, cell n for picture n.
  std::vector<QIcon> images;
  for (int cell = 1; cell <= 20; ++cell)
    images.emplace_back(QStringLiteral(":/toolbar/tb%1.png").arg(cell, 2, 10, QLatin1Char('0')));
  toolbar_->AddButtons(ToolbarTable(), images);
  frame->addToolBar(Qt::TopToolBarArea, toolbar_);
  connect(toolbar_, &platform::KeyedToolbar::ButtonClick, this, &MainWindow::Toolbar1_ButtonClick);

  // The tag list lies on the toolbar over its placeholder.
  QWidget* holder = toolbar_->PlaceholderWidget(kToolbarPlaceholder);
  tagChoices_ = new QComboBox(holder);
  tagChoices_->setObjectName(QStringLiteral("cboTagChoices"));
  tagChoices_->setEditable(false);
  tagChoices_->setFont(LabelFont(QStringLiteral("Times New Roman"), 9.75, true));
  tagChoices_->setGeometry(0, 0, platform::TwipsToPixels(3135), holder->height());
  platform::OpenAsListBelow(tagChoices_, 8);
}

void MainWindow::ShowWindow(QWidget* window) {
  // It opens maximised; a later showing only brings it forward as it
  // stands, so a window the user restored stays restored.
  if (!window->isVisible()) window->showMaximized();
}

void MainWindow::Form_Load() {
  // SizeAndCenterForm: where the maximised window stands when restored.
  const QRectF place = SizeAndCenterRect(QSizeF(platform::ScreenSizeTwips()));
  // The rectangle is the whole window's, caption and borders included.
  platform::PlaceOuterFrame(frame_, QRect(platform::TwipsToPixels(place.left()), platform::TwipsToPixels(place.top()),
                                          platform::TwipsToPixels(place.width()), platform::TwipsToPixels(place.height())));
  SetContextSensitiveMenus();
  FillTagListPlease();
  CheckDocumentType();
  // MakeToolbarFlat: the toolbar starts with raised buttons; flip the flat bit.
  if (platform::KeyedToolbar* native = toolbar_ ? toolbar_->NativeToolbarWindow() : nullptr) {
    int style = native->NativeStyle();
    style ^= platform::KeyedToolbar::kFlatStyle;
    native->SetNativeStyle(style);
  }
}

void MainWindow::FillTagListPlease() {
  // A missing or short file gives the entries it has; the program runs on
  // with any number of them.
  for (const QString& entry : ReadTagListFile(tagListPath)) {
    // Walks past each item the new entry does not sort before, which keeps the list ordered and
    // puts equal entries in file order. If the list holds two items and the entry sorts before the
    // second only, it goes in at index 1.
    int at = 0;
    while (at < tagChoices_->count() && !TagEntryLess(entry, tagChoices_->itemText(at))) ++at;
    tagChoices_->insertItem(at, entry);
  }
  // Qt selects the first item put into an empty list; this clears that choice.
  tagChoices_->setCurrentIndex(-1);
}

// Option 1 opens a new document set up as HTML, option 2 a new one without that step, and option 3
// the Open dialog. With none chosen no document appears. The form is unloaded last because its
// options are read until then.
void MainWindow::CheckDocumentType() {
  if (choice_->OptionChosen(1)) {
    AddNewForm();
    SetAsHtml();
  }
  if (choice_->OptionChosen(2)) AddNewForm();
  if (choice_->OptionChosen(3)) mnuFileOpen_Click();
  choice_->Unload();
}

void MainWindow::mnuFileNew_Click() { choice_->Show(); }

// Unloading lets Form_Unload ask about the open documents before the program ends.
void MainWindow::mnuFileExit_Click() { Unload(); }

void MainWindow::Form_Unload(int& cancel) {
  // The frame first unloads its child windows; a cancel in any close prompt
  // stops the shutdown there.
  const auto children = children_;
  // Loops over a copy because each unload raises Unloaded, whose handler erases from children_ and
  // would invalidate the iteration. Children unloaded before a cancel stay closed.
  for (const auto& [window, form] : children) {
    if (!window || !form->IsLoaded()) continue;
    if (!form->Unload()) {
      cancel = 1;
      return;
    }
  }
  MDIForm_Unload();
}

void MainWindow::MDIForm_Unload() {
  const std::initializer_list<platform::Form*> forms = {about_.get(), choice_.get(), frmInsertImg, splash_.get(),
                                                         frmWebBrowser};
  for (platform::Form* form : forms)
    if (form && form->IsLoaded()) form->Unload();
  platform::services().EndProgram();
}

QMdiSubWindow* MainWindow::AddChildWindow(platform::Form& form, QWidget* content) {
  // The child area exists only after the window has been created.
  Load();
  QMdiSubWindow* window = mdi_->addSubWindow(content);
  children_.emplace_back(window, &form);
  // The list does not own the forms. When one unloads, its entry goes, together with any whose
  // window has already been destroyed.
  connect(&form, &platform::Form::Unloaded, this, [this, &form] {
    std::erase_if(children_, [&form](const auto& child) { return child.second == &form || !child.first; });
  });
  return window;
}

std::vector<DocumentWindow*> MainWindow::Documents() const {
  std::vector<DocumentWindow*> documents;
  // The cast drops children that are not documents, such as the hyperlink dialog.
  for (const auto& [window, form] : children_)
    if (auto* document = qobject_cast<DocumentWindow*>(form); document && document->IsLoaded())
      documents.push_back(document);
  return documents;
}

void MainWindow::OnSubWindowActivated(QMdiSubWindow* window) {
  // Qt reports null when no child is active any more; the last document is then remembered, as it
  // is when the hyperlink dialog becomes active.
  if (!window) return;
  for (const auto& [child, form] : children_) {
    if (child != window) continue;
    if (auto* document = qobject_cast<DocumentWindow*>(form)) {
      lastActiveDocument_ = document;
      // Form_Activate: the text box is fitted by the window's layout.
      SetContextSensitiveMenus();
    }
  }
}

bool MainWindow::ShortcutOwnedByEnabledItem(const QKeySequence& key) const {
  // A disabled item leaves the key to the text box. The test for an empty shortcut keeps an empty
  // key from matching items that have none.
  for (const QAction* action : menuItems_)
    if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == key) return true;
  return false;
}

void MainWindow::RebuildWindowMenu() {
  // Only the entries added by the previous run are removed, so the menu's fixed items stay.
  // Deletion is deferred in case an action is still delivering its signal.
  for (QAction* action : windowListActions_) {
    windowMenu_->removeAction(action);
    action->deleteLater();
  }
  windowListActions_.clear();
  // The hyperlink dialog stays a child while Apply keeps it hidden; only
  // the children on screen are listed.
  QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
  windows.removeIf([](const QMdiSubWindow* window) { return window->isHidden(); });
  // Leaves before the separator is added, so an empty list ends the menu cleanly.
  if (windows.isEmpty()) return;
  windowListActions_.push_back(windowMenu_->addSeparator());
  int number = 1;
  for (QMdiSubWindow* window : windows) {
    // The title is filled in last, so a percent sign and digit within it are not taken for a
    // placeholder.
    QAction* action = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
    action->setCheckable(true);
    action->setChecked(window == mdi_->currentSubWindow());
    // The guarded pointer turns null if the window is destroyed before its entry is chosen.
    connect(action, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
      if (window) mdi_->setActiveSubWindow(window);
    });
    windowListActions_.push_back(action);
  }
}

QRect MainWindow::ArrangeArea() const {
  // The whole client area: scroll bars shown for a window that lies outside
  // it go once the windows are arranged inside.
  return QRect(QPoint(0, 0), mdi_->contentsRect().size());
}

void MainWindow::mnuCascade_Click() {
  // Bottom of the stack first: the top window, the active one, comes last,
  // lowest and furthest right, with every caption above it in sight.
  std::vector<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::StackingOrder))
    if (window->isVisible() && !window->isMinimized()) windows.push_back(window);
  if (windows.empty()) return;
  // One step is a caption bar and its border, as far down as right.
  QStyleOptionTitleBar caption;
  caption.initFrom(windows.front());
  caption.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  QStyle* style = windows.front()->style();
  const int step = style->pixelMetric(QStyle::PM_TitleBarHeight, &caption, windows.front()) +
                   style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.front());
  const auto rects = CascadeRects(static_cast<int>(windows.size()), ArrangeArea(), step);
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i]->isMaximized()) windows[i]->showNormal();
    windows[i]->setGeometry(rects[i]);
    windows[i]->raise();
  }
}

void MainWindow::mnuWindowTHorizontal_Click() { ArrangeTiled(true); }

void MainWindow::mnuWindowVertical_Click() { ArrangeTiled(false); }

void MainWindow::ArrangeTiled(bool horizontally) {
  std::vector<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (window->isVisible() && !window->isMinimized()) windows.push_back(window);
  const auto rects = TileRects(static_cast<int>(windows.size()), ArrangeArea(), horizontally);
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i]->isMaximized()) windows[i]->showNormal();
    windows[i]->setGeometry(rects[i]);
  }
}

void MainWindow::mnuWindowArrangeAllIcons_Click() {
  std::vector<QMdiSubWindow*> icons;
  std::vector<QSize> sizes;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (window->isMinimized()) {
      icons.push_back(window);
      sizes.push_back(window->size());
    }
  const auto rects = IconRects(sizes, ArrangeArea());
  for (size_t i = 0; i < icons.size(); ++i) icons[i]->move(rects[i].topLeft());
}

}  // namespace editor
