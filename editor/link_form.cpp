#include "editor/link_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "editor/dialog_font.h"
#include "editor/document_window.h"
#include "editor/form_widgets.h"
#include "editor/main_window.h"
#include "platform/twips.h"

namespace editor {

using platform::PlaceTwips;
using platform::TwipsToPixels;

QString HyperlinkMarkup(const QString& address, const QString& description) {
  return QStringLiteral("<A HREF = \"") + address + QStringLiteral("\">") + description + QStringLiteral("</A>");
}

LinkForm::LinkForm(MainWindow& main) : Form(QString::fromLatin1(kName)), main_(main) {}

QLineEdit* LinkForm::txtDescription() {
  Load();
  return description_;
}

QLineEdit* LinkForm::txtaddress() {
  Load();
  return address_;
}

QWidget* LinkForm::CreateWindow() {
  auto* content = new QWidget;
  content_ = content;
  content->setObjectName(QString::fromLatin1(kName));
  content->setFixedSize(TwipsToPixels(9030), TwipsToPixels(1560));
  content->setFont(SansSerifDialogFont(false));

  PlaceTwips(NewImage(content, QStringLiteral("imgTolo"), QStringLiteral(":/icons/quillo-32.png")), 120, 120, 615, 615);
  auto* label1 = new QLabel(QStringLiteral("Link Description"), content);
  label1->setObjectName(QStringLiteral("Label1"));
  PlaceTwips(label1, 1200, 120, 1335, 255);
  description_ = new QLineEdit(content);
  description_->setObjectName(QStringLiteral("txtDescription"));
  // No length limit: Qt's default of 32767 would cut a long selection.
  description_->setMaxLength(std::numeric_limits<int>::max());
  PlaceTwips(description_, 2760, 120, 6135, 285);
  // A screen reader names each box by the label before it.
  label1->setBuddy(description_);
  auto* label2 = new QLabel(QStringLiteral("Link Address"), content);
  label2->setObjectName(QStringLiteral("Label2"));
  PlaceTwips(label2, 1200, 600, 1335, 255);
  address_ = new QLineEdit(content);
  address_->setObjectName(QStringLiteral("txtaddress"));
  address_->setMaxLength(std::numeric_limits<int>::max());
  PlaceTwips(address_, 2760, 600, 6135, 285);
  label2->setBuddy(address_);

  // Neither button is a default one: Enter in a box applies nothing.
  auto* apply = new QPushButton(QStringLiteral("Apply"), content);
  apply->setObjectName(QStringLiteral("cmdApply"));
  apply->setAutoDefault(false);
  PlaceTwips(apply, 7920, 1080, 975, 375);
  connect(apply, &QPushButton::clicked, this, &LinkForm::cmdApply_Click);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), content);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setAutoDefault(false);
  PlaceTwips(cancel, 6840, 1080, 975, 375);
  connect(cancel, &QPushButton::clicked, this, &LinkForm::cmdCancel_Click);
  // Esc, which the boxes and buttons pass on to the dialog, presses Cancel.
  content->installEventFilter(this);

  QWidget::setTabOrder(description_, address_);
  QWidget::setTabOrder(address_, apply);
  QWidget::setTabOrder(apply, cancel);
  description_->setFocus();

  // Shown over a maximised document the dialog keeps its own size and
  // caption bar and the document stays maximised. The frame maximises a child
  // that becomes active while the active one is maximised, and decides so on
  // the child's aboutToActivate: the frame is told not to around its own
  // handling of that signal, by one slot connected before it and one after.
  auto* window = new QMdiSubWindow;
  window->setWidget(content);
  auto keepMaximisedDocument = [this](bool keep) {
    if (QMdiArea* area = main_.MdiArea()) area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keep);
  };
  connect(window, &QMdiSubWindow::aboutToActivate, this, [keepMaximisedDocument] { keepMaximisedDocument(true); });
  subWindow_ = main_.AddChildWindow(*this, window);
  connect(window, &QMdiSubWindow::aboutToActivate, this, [keepMaximisedDocument] { keepMaximisedDocument(false); });
  subWindow_->setObjectName(QStringLiteral("frmLinkWindow"));
  // A tool window with a close box only: it cannot be resized, minimised or
  // maximised.
  subWindow_->setWindowFlags(Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // No picture in the caption, and a window menu that offers only Close.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  subWindow_->setWindowIcon(QIcon(blank));
  auto* menu = new QMenu(subWindow_);
  menu->addAction(QStringLiteral("&Close"), subWindow_, &QWidget::close);
  subWindow_->setSystemMenu(menu);
  subWindow_->setWindowTitle(QStringLiteral("Create Hyperlink"));
  subWindow_->adjustSize();
  subWindow_->setFixedSize(subWindow_->size());
  // It first stands centred in the frame's client area.
  if (QWidget* area = main_.MdiArea() ? main_.MdiArea()->viewport() : nullptr)
    subWindow_->move(std::max(0, (area->width() - subWindow_->width()) / 2),
                     std::max(0, (area->height() - subWindow_->height()) / 2));
  return subWindow_;
}

bool LinkForm::eventFilter(QObject* watched, QEvent* event) {
  if (content_ && watched == content_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return true;
  }
  return Form::eventFilter(watched, event);
}

void LinkForm::ShowWindow(QWidget* window) {
  window->show();
  if (QMdiArea* area = main_.MdiArea()) area->setActiveSubWindow(subWindow_);
}

void LinkForm::DestroyWindow(QWidget* window) {
  if (QMdiArea* area = main_.MdiArea()) {
    // The frame would give the activation to the child created after the
    // dialog; the document that was active before it takes it back first,
    // as it stands (maximised or not).
    DocumentWindow* document = main_.ActiveDocument();
    if (area->currentSubWindow() == window && document && document->SubWindow())
      area->setActiveSubWindow(document->SubWindow());
    area->removeSubWindow(window);
  }
  Form::DestroyWindow(window);
}

void LinkForm::cmdApply_Click() {
  Hide();
  // With the dialog out of the way the document active before it is the
  // active child again.
  DocumentWindow* document = main_.ActiveDocument();
  if (document && document->SubWindow() && main_.MdiArea()->currentSubWindow() != document->SubWindow())
    main_.MdiArea()->setActiveSubWindow(document->SubWindow());
  if (document) {
    // Every document may have closed while the dialog was open: then there
    // is nothing to insert into.
    document->Tag = QStringLiteral("1");
    main_.SpliceIntoActiveDocument(HyperlinkMarkup(address_->text(), description_->text()), SpliceForm::Keep);
    main_.SetContextSensitiveMenus();
  }
  main_.ShowMainWindow();
}

void LinkForm::cmdCancel_Click() { Unload(); }

}  // namespace editor
