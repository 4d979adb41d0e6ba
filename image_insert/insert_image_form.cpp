// The Insert Image dialog's behaviour: loading and unloading, the layout, the
// lists, the preview and its resize mode, and the size labels.
#include "image_insert/insert_image_form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "editor/main_window.h"
#include "image_insert/image_markup.h"
#include "image_insert/insert_image_layout.h"
#include "platform/app_info.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/preview_frame.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace image_insert {
namespace {

using platform::PixelsToTwips;
using platform::PlaceTwips;
using platform::PreviewFrame;

TwipsPlace PlaceOf(const QWidget* widget) {
  return {PixelsToTwips(widget->x()), PixelsToTwips(widget->y()), PixelsToTwips(widget->width()),
          PixelsToTwips(widget->height())};
}

void Put(QWidget* widget, const TwipsPlace& place) {
  PlaceTwips(widget, place.left, place.top, place.width, place.height);
}

}  // namespace

// One connection serves the whole run, because loading_ lives as long as the form and not as long
// as a window.
InsertImageForm::InsertImageForm(editor::MainWindow& main) : Form(QString::fromLatin1(kName)), main_(main) {
  connect(&loading_, &PictureLoading::Read, this, &InsertImageForm::PictureRead);
}

// The window goes here, while this class's members and overrides still exist; once the base
// destructor runs, virtual calls no longer reach them.
InsertImageForm::~InsertImageForm() { DiscardWindow(); }

void InsertImageForm::Form_Load() {
  // A new window shows no picture yet.
  shownName_.clear();
  shownFolder_.clear();
  // Read from the new frame before resize mode can add its sizing border, so that Picture1_Click
  // has the plain style to go back to.
  savedFrameStyle_ = c_.Picture1->Style();
  ApplyPictureStyle(savedFrameStyle_, c_.Picture1);
  Form_Resize();
}

// cancel stays as it came, so this handler never holds up the closing.
void InsertImageForm::Form_Unload(int& cancel) {
  (void)cancel;
  // A picture still being read belongs to a window that is going.
  loading_.Abandon();
  if (c_.Picture1) ApplyPictureStyle(savedFrameStyle_, c_.Picture1);
}

// Reads the present places in twips, lets LayOutInsertImage change them, and writes them back. The
// layout reads places as well as setting them, so all ten are filled in before it runs. Nothing
// happens while no window is loaded or c_ is still empty.
void InsertImageForm::Form_Resize() {
  QWidget* window = WindowIfLoaded();
  if (!window || !c_.Picture1) return;
  InsertImageGeometry g;
  g.innerWidth = PixelsToTwips(window->width());
  g.innerHeight = PixelsToTwips(window->height());
  // Only frameGeometry() counts the window's borders; width() and height() give the inner area.
  g.outerWidth = PixelsToTwips(window->frameGeometry().width());
  g.cmdInsert = PlaceOf(c_.cmdInsert);
  g.cmdCancel = PlaceOf(c_.cmdCancel);
  g.cmdToggle = PlaceOf(c_.cmdToggle);
  g.Picture1 = PlaceOf(c_.Picture1);
  g.Frame3 = PlaceOf(c_.Frame3);
  g.Frame2 = PlaceOf(c_.Frame2);
  g.Dir1 = PlaceOf(c_.Dir1);
  g.File1 = PlaceOf(c_.File1);
  g.Option1 = PlaceOf(c_.Option1);
  g.Option2 = PlaceOf(c_.Option2);
  // The folder list holds whole pixels: its height reads back as such.
  LayOutInsertImage(g, [](int twips) { return PixelsToTwips(platform::TwipsToPixels(twips)); });
  Put(c_.cmdInsert, g.cmdInsert);
  Put(c_.cmdCancel, g.cmdCancel);
  Put(c_.cmdToggle, g.cmdToggle);
  Put(c_.Picture1, g.Picture1);
  Put(c_.Frame3, g.Frame3);
  Put(c_.Frame2, g.Frame2);
  Put(c_.Dir1, g.Dir1);
  Put(c_.File1, g.File1);
  Put(c_.Option1, g.Option1);
  Put(c_.Option2, g.Option2);
}

void InsertImageForm::ApplyPictureStyle(int style, PreviewFrame* frame) {
  // A style of 0, the value of savedFrameStyle_ before the first load, changes nothing, not even
  // the refit.
  if (style == 0 || !frame) return;
  frame->SetStyle(style);
  frame->FrameChanged();
  RefitPreview();
}

void InsertImageForm::RefitPreview() {
  if (c_.imgPreview && c_.Picture1) c_.imgPreview->setGeometry(0, 0, c_.Picture1->width(), c_.Picture1->height());
}

// Refits first, so the labels give the frame's present size. A height of 5775 twips shows as 433:
// three quarters of it is 4331.25, rounded to 4331, then divided by ten. cmdInsert_Click reads its
// numbers back from these labels.
void InsertImageForm::ShowPreviewSize() {
  if (!c_.imgPreview) return;
  RefitPreview();
  c_.lblImgHeight->setText(QString::number(SizeLabelNumber(PixelsToTwips(c_.imgPreview->height()))));
  c_.lblImgWidth->setText(QString::number(SizeLabelNumber(PixelsToTwips(c_.imgPreview->width()))));
}

void InsertImageForm::Form_Click() {
  ApplyPictureStyle(savedFrameStyle_, c_.Picture1);
  // Needed for a saved style of 0, where ApplyPictureStyle returns before its own refit.
  RefitPreview();
}

// The size labels follow the mouse: a move over the background or the picture, or a button
// released on the picture or its frame, brings them up to date.
void InsertImageForm::Form_MouseMove() { ShowPreviewSize(); }
void InsertImageForm::Picture1_MouseUp() { ShowPreviewSize(); }
void InsertImageForm::imgPreview_MouseUp() { ShowPreviewSize(); }
void InsertImageForm::imgPreview_MouseMove() { ShowPreviewSize(); }

void InsertImageForm::Picture1_Click() {
  PreviewFrame* frame = Picture1();
  if (!resize_) {
    // The border is added to the present style bits, so the others stay as they are.
    ApplyPictureStyle(frame->Style() | PreviewFrame::kSizingBorder, frame);
    resize_ = true;
    c_.cmdToggle->setText(QStringLiteral("End Resize"));
  } else {
    ApplyPictureStyle(savedFrameStyle_, frame);
    resize_ = false;
    c_.cmdToggle->setText(QStringLiteral("Resize Picture"));
  }
  RefitPreview();
}

// The button takes the same road as a click on the frame, so the mode and the button's caption
// change together.
void InsertImageForm::cmdToggle_Click() { Picture1_Click(); }

void InsertImageForm::Drive1_Change() {
  // Only the folder list is moved here; the file list gets its path in Dir1_Change.
  const auto error = Dir1()->SetPathToDrive(Drive1()->Drive());
  // Any other failure leaves the lists where they were, without a word.
  if (error == platform::FolderList::PathError::DeviceNotReady)
    platform::services().MsgBox(QStringLiteral("The device requested is not ready."),
                                platform::vbOKOnly | platform::vbExclamation, QStringLiteral("Dr. Vosk's Quillo"));
}

void InsertImageForm::Dir1_Change() { File1()->SetPath(Dir1()->Path()); }

void InsertImageForm::File1_Click() {
  const QString name = File1()->FileName();
  if (name.isEmpty()) return;
  // Stored before the reading starts, because PictureRead takes the name and folder from here and
  // only the full path from the result. A later click overwrites both, so the result handled must
  // be that of the latest Start.
  readingName_ = name;
  readingFolder_ = File1()->Path();
  loading_.Start(ListedFilePath(File1()->Path(), Dir1()->Path(), name));
}

// The rest of the choice, once the picture has been read: nothing changes
// unless it could be.
void InsertImageForm::PictureRead(const PictureFile& result) {
  // The result arrives by signal and may find the window closed.
  if (!IsLoaded()) return;
  if (result.picture.isNull()) {
    // The list goes back to the file whose picture is shown, and which
    // Insert puts in; or highlights none while no picture is shown here.
    c_.File1->HighlightFile(shownFolder_ == c_.File1->Path() ? shownName_ : QString());
    QString text = QStringLiteral("This file cannot be shown as a picture:\r") + result.path;
    if (!result.error.isEmpty()) text += QStringLiteral("\r\r") + result.error + QLatin1Char('.');
    platform::services().MsgBox(text, platform::vbOKOnly | platform::vbExclamation, platform::AppTitle());
    return;
  }
  c_.Picture1->SetPicture(result.picture);
  shownName_ = readingName_;
  shownFolder_ = readingFolder_;
  // This name serves both as the copy's file name and in the markup, so the two agree: "Photo.JPG"
  // is copied as "photo.jpg" and referred to as such. imgFullPath keeps the listed letters, since
  // it has to find the source file.
  imgFileName = readingName_.toLower();
  c_.imgPreview->SetPicture(c_.Picture1->Picture());
  imgFullPath = result.path;
}

// The rectangle is tested too, because a window that holds the mouse after a press also gets
// positions outside itself, where childAt() finds no control either.
bool InsertImageForm::IsBackground(const QPoint& pos) const {
  const QWidget* window = WindowIfLoaded();
  return window && window->rect().contains(pos) && window->childAt(pos) == nullptr;
}

// Only watches: every event goes on to the base class, whose answer is returned.
bool InsertImageForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == WindowIfLoaded()) {
    switch (event->type()) {
      case QEvent::Resize:
        Form_Resize();
        break;
      case QEvent::MouseMove:
        if (IsBackground(static_cast<QMouseEvent*>(event)->position().toPoint())) Form_MouseMove();
        break;
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A click needs both press and release of the left button on the background; pressing
        // there and letting go over a control does nothing. A double click counts once, as its
        // second press arrives as another event type and leaves the flag false.
        backgroundPressed_ = mouse->button() == Qt::LeftButton && IsBackground(mouse->position().toPoint());
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        const bool click = backgroundPressed_ && IsBackground(mouse->position().toPoint());
        backgroundPressed_ = false;
        if (click) Form_Click();
        break;
      }
      default:
        break;
    }
  }
  return Form::eventFilter(watched, event);
}

}  // namespace image_insert
