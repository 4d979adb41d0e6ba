#pragma once

#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QStringList>
#include <atomic>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace platform {

// The names of a folder's files, hidden ones left out, in the order of Qt's
// own file views: the locale's collation without case ("a.jpg" before
// "B.jpg"), numbers by their value where the locale knows how ("2.gif"
// before "10.gif"). Stops early, with what it has, once cancelled is set.
QStringList ReadFolderFileNames(const QString& folder, const std::atomic_bool& cancelled);

// The files of one folder as a list model, one row a file. The folder is
// read and put in order by a thread of its own; its rows then come in
// batches, one batch a turn of the event loop, so that no turn takes long
// however many files there are. Files that come or go afterwards are added
// or removed where they belong.
class FolderFiles : public QAbstractListModel {
  Q_OBJECT

 public:
  // Rows put in at one turn of the event loop.
  static constexpr int kBatch = 2000;

  explicit FolderFiles(QObject* parent = nullptr);
  ~FolderFiles() override;

  // Starts listing the folder; the rows of the one before go at once.
  void SetFolder(const QString& folder);
  // True once the folder is read and all its rows are in.
  bool Complete() const { return complete_; }
  // The row of the file of that name, or an invalid index while it has none.
  QModelIndex IndexOf(const QString& name) const {
    const auto row = rows_.indexOf(name);
    return row < 0 ? QModelIndex() : index(static_cast<int>(row));
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 signals:
  // The folder was read and its last rows are in.
  void Completed();

 private:
  void Read();
  void Take(const QStringList& names);
  void AddBatch();
  void Update(const QStringList& names);

  QString folder_;
  QStringList rows_;
  QStringList waiting_;  // read, and still to come in, in order
  bool complete_ = false;
  bool changedWhileReading_ = false;
  std::shared_ptr<std::atomic_bool> cancelled_;
  QFutureWatcher<QStringList>* reading_ = nullptr;
  QTimer* batches_;
  QFileSystemWatcher* watcher_;
};

}  // namespace platform
