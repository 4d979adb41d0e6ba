#pragma once

#include <QListView>
#include <QString>

class QFileSystemModel;

namespace platform {

// A folder list: the folders from the root down to the current one, each a
// step further in and shown open, then the current folder's subfolders
// (hidden ones left out), read by Qt's file system model in the background.
// A double click or Enter on a row makes that folder the current one; the
// arrow keys and a single click only highlight a row.
class FolderList : public QListView {
  Q_OBJECT

 public:
  enum class PathError { None, DeviceNotReady, PathNotFound };

  explicit FolderList(QWidget* parent = nullptr);

  // The current folder: an absolute path without a trailing "/", except the
  // root folder "/".
  QString Path() const { return path_; }
  // Makes folder the current one; Change() comes when that changed the path.
  // A name that is no folder leaves everything as it was.
  PathError SetPath(const QString& folder);
  // The same for a volume's root: a volume that is gone or cannot be read is
  // a device that is not ready.
  PathError SetPathToDrive(const QString& root);

  // The rows shown so far and each one's full path.
  int ListCount() const;
  QString List(int row) const;
  // The highlighted row, -1 for none.
  int ListIndex() const;

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Rows;
  void OpenRow(const QModelIndex& index);
  void HighlightPath(const QString& path);

  QFileSystemModel* folders_;
  Rows* rows_;
  QString path_;
  // The path of the highlighted row, put back after the rows changed.
  QString highlighted_;
};

}  // namespace platform
