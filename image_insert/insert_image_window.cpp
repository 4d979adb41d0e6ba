// The Insert Image dialog's window: its controls at their designed places,
// fonts and tab order, and the connections of their events to the handlers.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <iterator>

#include "editor/dialog_font.h"
#include "editor/form_dialog.h"
#include "editor/form_widgets.h"
#include "editor/main_window.h"
#include "image_insert/insert_image_form.h"
#include "image_insert/wrapped_option.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/preview_frame.h"
#include "platform/twips.h"

namespace image_insert {
namespace {

using platform::PlaceTwips;

// Decides by name alone which files are listed; one that cannot be read as a picture is turned
// down later, in PictureRead.
const char kPattern[] = "*.jpg;*.bmp;*.gif;*.ico;*.tif;*.wmf;*.emf";

// Places are in twips relative to parent, which also owns the button.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                       int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
  // it.
  button->setAutoDefault(false);
  PlaceTwips(button, left, top, width, height);
  return button;
}

QLabel* NewPlainLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                      int height) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  PlaceTwips(label, left, top, width, height);
  return label;
}

}  // namespace

// Builds a new window for each opening. The order matters: the controls are made and the lists
// filled first, then c_ is set, and only then are the events connected, so no handler of a control
// runs with c_ half filled.
QWidget* InsertImageForm::CreateWindow() {
  // CustomizeWindowHint drops the default title bar, so each wanted part is named; there is no
  // minimise button among them. Without a loaded main window the dialog has no owner.
  auto* window = new editor::FormDialog(
      main_.WindowIfLoaded(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  window->setObjectName(QString::fromLatin1(kName));
  window->setWindowTitle(QStringLiteral("Insert Image"));
  QIcon icon;
  for (int size : {16, 32, 48, 256}) icon.addFile(QStringLiteral(":/icons/quillo-%1.png").arg(size));
  window->setWindowIcon(icon);
  // Controls without a font of their own take the dialog's.
  window->setFont(editor::SansSerifDialogFont(false));
  // Without tracking, moves arrive only while a button is held, and passing over the background
  // would not refresh the size labels.
  window->setMouseTracking(true);
  // The inner size the design is drawn for, and the one to return to from maximised. The buttons'
  // top of 6840 lies below its height of 6795; their places go through the layout in Form_Resize.
  window->resize(platform::TwipsToPixels(9480), platform::TwipsToPixels(6795));
  editor::CenterOnScreen(window);
  // Drops what is left of an earlier window; while c_ is empty, Form_Resize returns at once.
  c_ = Controls();

  auto* frame1 = new QGroupBox(QStringLiteral("Drive"), window);
  frame1->setObjectName(QStringLiteral("frame1"));
  PlaceTwips(frame1, 0, 120, 3015, 735);
  auto* drives = new platform::DriveList(frame1);
  drives->setObjectName(QStringLiteral("Drive1"));
  PlaceTwips(drives, 120, 240, 2775, 315);

  auto* frame2 = new QGroupBox(QStringLiteral("Directory"), window);
  frame2->setObjectName(QStringLiteral("Frame2"));
  PlaceTwips(frame2, 0, 720, 3015, 5415);
  auto* folders = new platform::FolderList(frame2);
  folders->setObjectName(QStringLiteral("Dir1"));
  // A screen reader names the list by its frame's caption, its label here.
  folders->setAccessibleName(frame2->title());
  // Both lists are placed relative to Frame2: this one ends at 240 + 2565 = 2805, and the file
  // list starts at 2880, 75 twips lower.
  PlaceTwips(folders, 120, 240, 2775, 2565);
  auto* files = new platform::FileList(frame2);
  files->setObjectName(QStringLiteral("File1"));
  files->SetPattern(QString::fromLatin1(kPattern));
  PlaceTwips(files, 120, 2880, 2775, 2430);

  // A frame without a caption, 15 twips high: the rule across the top.
  auto* frame3 = new QFrame(window);
  frame3->setObjectName(QStringLiteral("Frame3"));
  frame3->setFrameShape(QFrame::HLine);
  frame3->setFrameShadow(QFrame::Plain);
  // A plain line is drawn in the foreground colour, so this role gives it the palette's dark
  // shade.
  frame3->setForegroundRole(QPalette::Dark);
  PlaceTwips(frame3, 0, 0, 8895, 15);

  auto* picture = new platform::PreviewFrame(window);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setAccessibleName(QStringLiteral("Preview"));
  PlaceTwips(picture, 3120, 480, 6255, 5775);
  // Its parent is the frame's inner widget, so 0, 0 is that widget's corner. It starts with the
  // frame's designed size, and RefitPreview matches the two again after each change of style.
  auto* preview = new platform::StretchImage(picture->Inner());
  preview->setObjectName(QStringLiteral("imgPreview"));
  preview->setAccessibleName(QStringLiteral("Preview picture"));
  PlaceTwips(preview, 0, 0, 6255, 5775);

  auto* toggle = NewButton(window, "cmdToggle", QStringLiteral("Resize Picture "), 3120, 6840, 1215, 375);
  toggle->setFont(editor::LabelFont(QStringLiteral("Times New Roman"), 8.25));
  auto* insert = NewButton(window, "cmdInsert", QStringLiteral("Insert"), 9000, 6840, 975, 375);
  auto* cancel = NewButton(window, "cmdCancel", QStringLiteral("Cancel"), 10080, 6840, 975, 375);

  const QFont captionFont = editor::LabelFont(QStringLiteral("Times New Roman"), 9.75, true);
  QLabel* heightCaption = NewPlainLabel(window, "Label1", QStringLiteral("Image Height"), 3240, 120, 1335, 255);
  // Both captions are named "Label1"; the index property tells them apart, as the name alone does
  // not.
  heightCaption->setProperty("index", 0);
  heightCaption->setFont(captionFont);
  // Starts empty, which LabelNumber16 reads as no number; cmdInsert_Click then calls
  // ShowPreviewSize before it takes the sizes.
  QLabel* height = NewPlainLabel(window, "lblImgHeight", QString(), 4680, 120, 975, 255);
  QLabel* widthCaption = NewPlainLabel(window, "Label1", QStringLiteral("Image Width"), 6240, 120, 1215, 255);
  widthCaption->setProperty("index", 1);
  widthCaption->setFont(captionFont);
  QLabel* width = NewPlainLabel(window, "lblImgWidth", QString(), 7680, 120, 1095, 255);
  // A screen reader reads the number as the label's name, and what it is.
  height->setAccessibleDescription(QStringLiteral("Image Height"));
  width->setAccessibleDescription(QStringLiteral("Image Width"));

  // The two radio buttons share a parent, so choosing one clears the other. Neither is checked
  // here, and Insert writes the plain markup until one is chosen.
  auto* option1 = new WrappedOption(QStringLiteral("Apply current image size"), window);
  option1->setObjectName(QStringLiteral("Option1"));
  PlaceTwips(option1, 5160, 6240, 1335, 495);
  auto* option2 = new WrappedOption(QStringLiteral("Set image as background"), window);
  option2->setObjectName(QStringLiteral("Option2"));
  PlaceTwips(option2, 6600, 6360, 1215, 495);

  // Frames and labels take no focus, so the drive list comes first.
  QWidget* order[] = {drives, folders, files, picture, toggle, insert, cancel, option1, option2};
  // setTabOrder puts its second widget right after its first, so the pairs must be linked from
  // front to back to form one chain.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // The three lists start at the process's current drive and folder.
  const QString here = QDir::currentPath();
  // Nothing is connected yet, so filling the lists runs none of the change handlers; that is why
  // the file list is given its path by hand. It takes the folder list's own path, so both start at
  // the same folder.
  drives->Refill(here);
  folders->SetPath(here);
  files->SetPath(folders->Path());

  // The window owns the controls through their parents; these guarded pointers turn null when it
  // destroys them, which the null checks in the handlers rely on.
  c_.Drive1 = drives;
  c_.Dir1 = folders;
  c_.File1 = files;
  c_.Picture1 = picture;
  c_.imgPreview = preview;
  c_.frame1 = frame1;
  c_.Frame2 = frame2;
  c_.Frame3 = frame3;
  c_.cmdToggle = toggle;
  c_.cmdInsert = insert;
  c_.cmdCancel = cancel;
  c_.lblImgHeight = height;
  c_.lblImgWidth = width;
  c_.Option1 = option1;
  c_.Option2 = option2;
  // Reads its senders from c_, so it has to follow the assignments above.
  ConnectControls();
  connect(window, &editor::FormDialog::CancelPressed, this, &InsertImageForm::cmdCancel_Click);
  return window;
}

// Qt ends these connections when the controls are destroyed, so unloading has nothing to
// disconnect, but each new window needs this call again. A click on the frame changes the resize
// mode, while releases and moves only refresh the size labels.
void InsertImageForm::ConnectControls() {
  connect(c_.Drive1, &platform::DriveList::Change, this, &InsertImageForm::Drive1_Change);
  connect(c_.Dir1, &platform::FolderList::Change, this, &InsertImageForm::Dir1_Change);
  connect(c_.File1, &platform::FileList::Click, this, &InsertImageForm::File1_Click);
  connect(c_.Picture1, &platform::PreviewFrame::InnerMouseUp, this, &InsertImageForm::Picture1_MouseUp);
  connect(c_.Picture1, &platform::PreviewFrame::InnerClick, this, &InsertImageForm::Picture1_Click);
  connect(c_.imgPreview, &platform::StretchImage::MouseUp, this, &InsertImageForm::imgPreview_MouseUp);
  connect(c_.imgPreview, &platform::StretchImage::MouseMove, this, &InsertImageForm::imgPreview_MouseMove);
  connect(c_.cmdToggle, &QPushButton::clicked, this, &InsertImageForm::cmdToggle_Click);
  connect(c_.cmdInsert, &QPushButton::clicked, this, &InsertImageForm::cmdInsert_Click);
  connect(c_.cmdCancel, &QPushButton::clicked, this, &InsertImageForm::cmdCancel_Click);
}

void InsertImageForm::ShowWindow(QWidget* window) {
  window->showMaximized();
  // Focus is set once the window is shown, so that the keyboard starts at the drive list.
  if (c_.Drive1) c_.Drive1->setFocus();
}

// In these accessors Window() has to run before c_ is read, since loading the window is what fills
// c_. Code that must not bring a window into being reads c_ directly, as PictureRead does after
// its IsLoaded() check.
platform::DriveList* InsertImageForm::Drive1() { return Window() ? c_.Drive1 : nullptr; }
platform::FolderList* InsertImageForm::Dir1() { return Window() ? c_.Dir1 : nullptr; }
platform::FileList* InsertImageForm::File1() { return Window() ? c_.File1 : nullptr; }
platform::PreviewFrame* InsertImageForm::Picture1() { return Window() ? c_.Picture1 : nullptr; }
platform::StretchImage* InsertImageForm::imgPreview() { return Window() ? c_.imgPreview : nullptr; }
QPushButton* InsertImageForm::cmdToggle() { return Window() ? c_.cmdToggle : nullptr; }
QPushButton* InsertImageForm::cmdInsert() { return Window() ? c_.cmdInsert : nullptr; }
QPushButton* InsertImageForm::cmdCancel() { return Window() ? c_.cmdCancel : nullptr; }
QLabel* InsertImageForm::lblImgHeight() { return Window() ? c_.lblImgHeight : nullptr; }
QLabel* InsertImageForm::lblImgWidth() { return Window() ? c_.lblImgWidth : nullptr; }
QRadioButton* InsertImageForm::Option1() { return Window() ? c_.Option1 : nullptr; }
QRadioButton* InsertImageForm::Option2() { return Window() ? c_.Option2 : nullptr; }

}  // namespace image_insert
