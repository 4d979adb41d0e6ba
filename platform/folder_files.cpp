#include "platform/folder_files.h"

#include <QCollator>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace platform {

QStringList ReadFolderFileNames(const QString& folder, const std::atomic_bool& cancelled) {
  // The entries' kinds come with the folder's listing itself, so a file
  // costs no look-up of its own (only a link is followed, to see what it
  // leads to).
  QStringList names;
  QDirIterator entries(folder, QDir::Files | QDir::NoDotAndDotDot);
  while (entries.hasNext() && !cancelled.load(std::memory_order_relaxed)) {
    entries.next();
    names << entries.fileName();
  }

  // The order of Qt's own file views. (A collator's sort keys would be
  // quicker, but in some locales they order otherwise than its comparison.)
  // Names that differ only in case compare equal; their own order decides,
  // so that every reading of a folder gives one and the same order.
  QCollator natural;
  natural.setNumericMode(true);
  natural.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(names.begin(), names.end(), [&natural](const QString& a, const QString& b) {
    const int order = natural.compare(a, b);
    return order != 0 ? order < 0 : a < b;
  });
  return names;
}

FolderFiles::FolderFiles(QObject* parent)
    : QAbstractListModel(parent), batches_(new QTimer(this)), watcher_(new QFileSystemWatcher(this)) {
  // A timeout of 0 comes once the window system's events have been handled:
  // input and painting go on between two batches.
  batches_->setSingleShot(true);
  batches_->setInterval(0);
  connect(batches_, &QTimer::timeout, this, &FolderFiles::AddBatch);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    // A change while the folder is being read or its rows come in is taken
    // up by one more reading afterwards.
    if (reading_ || !complete_)
      changedWhileReading_ = true;
    else
      Read();
  });
}

FolderFiles::~FolderFiles() {
  if (cancelled_) cancelled_->store(true);
}

void FolderFiles::SetFolder(const QString& folder) {
  if (cancelled_) cancelled_->store(true);
  if (reading_) {
    reading_->disconnect(this);
    reading_->deleteLater();
    reading_ = nullptr;
  }
  batches_->stop();
  beginResetModel();
  rows_.clear();
  waiting_.clear();
  endResetModel();
  complete_ = false;
  changedWhileReading_ = false;
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  folder_ = folder;
  watcher_->addPath(folder_);
  Read();
}

void FolderFiles::Read() {
  cancelled_ = std::make_shared<std::atomic_bool>(false);
  auto* reading = new QFutureWatcher<QStringList>(this);
  reading_ = reading;
  connect(reading, &QFutureWatcherBase::finished, this, [this, reading] {
    if (reading != reading_) return;
    reading_ = nullptr;
    reading->deleteLater();
    Take(reading->result());
  });
  reading->setFuture(QtConcurrent::run(
      [folder = folder_, cancelled = cancelled_] { return ReadFolderFileNames(folder, *cancelled); }));
}

void FolderFiles::Take(const QStringList& names) {
  if (!complete_) {
    waiting_ = names;
    AddBatch();
    return;
  }
  Update(names);
  if (changedWhileReading_) {
    changedWhileReading_ = false;
    Read();
  }
}

void FolderFiles::AddBatch() {
  const qsizetype count = std::min<qsizetype>(kBatch, waiting_.size());
  if (count > 0) {
    const auto first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(count) - 1);
    rows_ += waiting_.mid(0, count);
    waiting_.remove(0, count);
    endInsertRows();
  }
  if (!waiting_.isEmpty()) {
    batches_->start();
    return;
  }
  complete_ = true;
  emit Completed();
  if (changedWhileReading_) {
    changedWhileReading_ = false;
    Read();
  }
}

// Both lists are in the same order, so once the rows that went are taken
// out, the rows left stand in the new list in their order, and each new file
// goes in just before the first row that follows it there.
void FolderFiles::Update(const QStringList& names) {
  const QSet<QString> present(names.cbegin(), names.cend());
  for (auto row = static_cast<int>(rows_.size()) - 1; row >= 0; --row) {
    if (present.contains(rows_[row])) continue;
    const int last = row;
    while (row > 0 && !present.contains(rows_[row - 1])) --row;
    beginRemoveRows(QModelIndex(), row, last);
    rows_.remove(row, last - row + 1);
    endRemoveRows();
  }
  int row = 0;
  for (qsizetype at = 0; at < names.size();) {
    if (row < rows_.size() && rows_[row] == names[at]) {
      ++row;
      ++at;
      continue;
    }
    qsizetype end = at;
    while (end < names.size() && !(row < rows_.size() && rows_[row] == names[end])) ++end;
    beginInsertRows(QModelIndex(), row, row + static_cast<int>(end - at) - 1);
    for (qsizetype i = at; i < end; ++i) rows_.insert(row++, names[i]);
    endInsertRows();
    at = end;
  }
}

int FolderFiles::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant FolderFiles::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  if (role == Qt::DisplayRole || role == QFileSystemModel::FileNameRole) return rows_[index.row()];
  return {};
}

}  // namespace platform
