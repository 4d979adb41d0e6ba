#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "image_insert/picture_loading.h"
#include "platform/form.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace editor {
class MainWindow;
}

namespace platform {
class DriveList;
class FileList;
class FolderList;
class PreviewFrame;
class StretchImage;
}  // namespace platform

namespace image_insert {

// frmInsertImg: walks drives, folders and picture files, previews the chosen
// picture stretched over a frame that the user can resize, shows the frame's
// size, and inserts the picture into the active document. One object for the
// whole run; its window is built at each opening and destroyed at each
// closing, while the chosen file, the frame style read at load, the resize
// mode and the two public sizes live on.
class InsertImageForm : public platform::Form {
  Q_OBJECT

 public:
  static constexpr const char* kName = "frmInsertImg";

  explicit InsertImageForm(editor::MainWindow& main);
  ~InsertImageForm() override;

  // The file chosen last in the run: its name in lower case, and its full
  // path with the letters as listed. Empty before the first choice.
  QString imgFileName;
  QString imgFullPath;
  // The sizes that the sized IMG element is given, taken from the labels.
  qint16 imgHeight = 0;
  qint16 imgWidth = 0;

  // The preview frame's style as read when the window was last loaded, and
  // whether resize mode is on.
  int SavedFrameStyle() const { return savedFrameStyle_; }
  bool ResizeMode() const { return resize_; }
  // True while a chosen picture is still being read.
  bool PictureReading() const { return loading_.Pending(); }

  // Controls; each loads the window when it is not loaded.
  platform::DriveList* Drive1();
  platform::FolderList* Dir1();
  platform::FileList* File1();
  platform::PreviewFrame* Picture1();
  platform::StretchImage* imgPreview();
  QPushButton* cmdToggle();
  QPushButton* cmdInsert();
  QPushButton* cmdCancel();
  QLabel* lblImgHeight();
  QLabel* lblImgWidth();
  QRadioButton* Option1();
  QRadioButton* Option2();

  // Handlers.
  void Form_Resize();
  void Form_Click();
  void Form_MouseMove();
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void Picture1_Click();
  void Picture1_MouseUp();
  void imgPreview_MouseUp();
  void imgPreview_MouseMove();
  void cmdToggle_Click();
  void cmdInsert_Click();
  void cmdCancel_Click();

 protected:
  QWidget* CreateWindow() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void ShowWindow(QWidget* window) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Controls {
    QPointer<platform::DriveList> Drive1;
    QPointer<platform::FolderList> Dir1;
    QPointer<platform::FileList> File1;
    QPointer<platform::PreviewFrame> Picture1;
    QPointer<platform::StretchImage> imgPreview;
    QPointer<QWidget> frame1, Frame2, Frame3;
    QPointer<QPushButton> cmdToggle, cmdInsert, cmdCancel;
    QPointer<QLabel> lblImgHeight, lblImgWidth;
    QPointer<QRadioButton> Option1, Option2;
  };

  void ConnectControls();
  void ApplyPictureStyle(int style, platform::PreviewFrame* frame);
  // Puts the preview image over the whole frame, border included.
  void RefitPreview();
  // The size update: the image refitted and its size in the two labels.
  void ShowPreviewSize();
  void PictureRead(const PictureFile& result);
  void SetActiveDocumentChanged();
  // The window's own background at pos, not a control on it.
  bool IsBackground(const QPoint& pos) const;

  editor::MainWindow& main_;
  Controls c_;
  int savedFrameStyle_ = 0;
  bool resize_ = false;
  PictureLoading loading_;
  QString readingName_;  // the listed name of the file being read
  QString readingFolder_;
  // The listed file whose picture this window shows, and its folder.
  QString shownName_;
  QString shownFolder_;
  bool backgroundPressed_ = false;
};

// mnuInsertPicture_Click: opens the dialog modal, after asking to save a
// document that was never saved.
void InsertPicture(editor::MainWindow& main, InsertImageForm& dialog);

}  // namespace image_insert
