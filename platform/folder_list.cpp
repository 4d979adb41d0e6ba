/*
 * Joins two sources into one flat list: the chain of folders down to the current one, and that
 * folder's subfolders from a file system model. SetPath() checks and stores the path, then has
 * Rows swap both parts within one model reset. Subfolders come in later, and Rows passes the
 * source model's signals on with row numbers moved down by the length of the chain. Resets clear
 * the view's current row, so the list remembers the highlighted path and looks its row up again
 * after each one.
 */
#include "platform/folder_list.h"

#include <QAbstractListModel>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/drive_list.h"
#include "platform/file_list.h"

namespace platform {
namespace {

constexpr int kLevelRole = Qt::UserRole + 1;

// The folders from the root down to path.
QStringList FoldersDownTo(const QString& path) {
  // "/usr/lib" gives "/", "/usr" and "/usr/lib"; the root itself gives "/" alone, so the result
  // has at least one entry.
  QStringList folders{QStringLiteral("/")};
  QString walked;
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    walked += QLatin1Char('/') + part;
    folders << walked;
  }
  return folders;
}

// Each row a step further in than the one above it, down to the current
// folder; its subfolders one step further still.
class IndentingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // Just the left edge moves, so the row gives up the indent from its own width; sizeHint() asks
    // for the same amount in addition.
    indented.rect.setLeft(option.rect.left() + Indent(option, index));
    QStyledItemDelegate::paint(painter, indented, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += Indent(option, index);
    return size;
  }

 private:
  static int Indent(const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Two average characters per level: level 3 with an average width of 7 pixels is indented by
    // 42.
    return index.data(kLevelRole).toInt() * option.fontMetrics.averageCharWidth() * 2;
  }
};

}  // namespace

// The rows of the list: the folders down to the current one, kept here, and
// the current folder's subfolders, as the file system model lists them.
class FolderList::Rows : public QAbstractListModel {
 public:
  // Ties this model to the source model's signals. The begin calls must come from the "about to"
  // signals, before the source's row count changes, and the end calls after it. For "/usr/lib" the
  // chain takes rows 0 to 2, so source rows 0 to 4 are announced as 3 to 7.
  Rows(QFileSystemModel* folders, const QIcon& open, const QIcon& closed, QObject* parent)
      : QAbstractListModel(parent), folders_(folders), open_(open), closed_(closed) {
    connect(folders_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex& p, int a, int b) {
      if (IsRoot(p)) beginInsertRows({}, Above() + a, Above() + b);
    });
    connect(folders_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& p) {
      if (IsRoot(p)) endInsertRows();
    });
    connect(folders_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex& p, int a, int b) {
      if (IsRoot(p)) beginRemoveRows({}, Above() + a, Above() + b);
    });
    connect(folders_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& p) {
      if (IsRoot(p)) endRemoveRows();
    });
    connect(folders_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
      if (IsRoot(a.parent())) emit dataChanged(index(Above() + a.row()), index(Above() + b.row()));
    });
    // A new order of the subfolders (the model sorts as they come in) is
    // taken as new rows altogether.
    connect(folders_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { BeginReset(); });
    connect(folders_, &QAbstractItemModel::layoutChanged, this, [this] { EndReset(); });
    connect(folders_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { BeginReset(); });
    connect(folders_, &QAbstractItemModel::modelReset, this, [this] {
      // A model reset invalidates persistent indexes too, so the root is looked up again before
      // the view is told to read the rows.
      root_ = folders_->index(folders_->rootPath());
      EndReset();
    });
  }

  // The chain and the root index change between the same begin and end, so the view rereads them
  // together. setRootPath() also starts the reading of the folder, whose rows follow through the
  // signals connected above.
  void SetFolder(const QString& path) {
    beginResetModel();
    above_ = FoldersDownTo(path);
    root_ = folders_->setRootPath(path);
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    // A list has no rows below its rows; only the invalid parent has children.
    if (parent.isValid()) return 0;
    return Above() + (root_.isValid() ? folders_->rowCount(root_) : 0);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int row = index.row();
    const bool above = row < Above();
    switch (role) {
      case Qt::DisplayRole:
        // fileName() of "/" is empty, so the first row shows its stored path instead.
        return above ? (row == 0 ? above_[0] : QFileInfo(above_[row]).fileName())
                     : folders_->fileName(folders_->index(row - Above(), 0, root_));
      case Qt::DecorationRole:
        return above ? open_ : closed_;
      case kLevelRole:
        // A chain row's level is its row number, and the subfolders share the level after the
        // last: for "/usr/lib" the chain has 0, 1 and 2, its subfolders 3.
        return above ? row : Above();
      case Qt::AccessibleTextRole:
        return PathAt(row);
      case Qt::AccessibleDescriptionRole:
        return above ? QStringLiteral("open folder") : QStringLiteral("folder");
      default:
        return {};
    }
  }

  // Gives an empty string for a row out of range. Chain rows come from above_, later ones from the
  // source model at row minus Above().
  QString PathAt(int row) const {
    if (row < 0 || row >= rowCount()) return QString();
    if (row < Above()) return above_[row];
    return QDir::cleanPath(folders_->filePath(folders_->index(row - Above(), 0, root_)));
  }

  // Looks in the chain first, then compares the subfolders' paths one by one. The comparison is
  // exact, so path must be in the cleaned form that SetPath() produces; -1 also means a subfolder
  // that has not been read yet.
  int RowOf(const QString& path) const {
    const int above = static_cast<int>(above_.indexOf(path));
    if (above >= 0) return above;
    for (int row = Above(); row < rowCount(); ++row)
      if (PathAt(row) == path) return row;
    return -1;
  }

 private:
  int Above() const { return static_cast<int>(above_.size()); }
  // The validity test matters: the source's top-level rows have an invalid parent, which would
  // equal an unset root_.
  bool IsRoot(const QModelIndex& parent) const { return root_.isValid() && parent == root_; }
  // Counts nested changes, so a layout change within a source reset is announced as one reset: the
  // outermost begin and the matching end reach the view. An end without a begin is ignored.
  void BeginReset() {
    if (resetting_++ == 0) beginResetModel();
  }
  void EndReset() {
    if (resetting_ > 0 && --resetting_ == 0) endResetModel();
  }

  QFileSystemModel* folders_;
  QIcon open_, closed_;
  QStringList above_;
  // Persistent, so it stays on the folder when rows of the source model move.
  QPersistentModelIndex root_;
  int resetting_ = 0;
};

FolderList::FolderList(QWidget* parent) : QListView(parent) {
  setAccessibleName(QStringLiteral("Folders"));
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setUniformItemSizes(true);
  setItemDelegate(new IndentingDelegate(this));

  folders_ = new QFileSystemModel(this);
  folders_->setIconProvider(&NamesOnlyIcons());
  folders_->setReadOnly(true);
  folders_->setOptions(QFileSystemModel::DontResolveSymlinks | QFileSystemModel::DontUseCustomDirectoryIcons);
  // Without QDir::Hidden in the filter, hidden folders are left out.
  folders_->setFilter(QDir::Dirs | QDir::AllDirs | QDir::NoDotAndDotDot);
  rows_ = new Rows(folders_, style()->standardIcon(QStyle::SP_DirOpenIcon),
                   style()->standardIcon(QStyle::SP_DirClosedIcon), this);
  setModel(rows_);

  // Connected after setModel(), so the view's own handling of the reset, which drops the current
  // row, runs before the highlight is put back. The selection model used below is also created by
  // setModel().
  connect(rows_, &QAbstractItemModel::modelReset, this, [this] { HighlightPath(highlighted_); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    // An invalid current index must not overwrite the remembered path, or there would be nothing
    // to restore.
    if (current.isValid()) highlighted_ = rows_->PathAt(current.row());
  });
  connect(this, &QAbstractItemView::doubleClicked, this, &FolderList::OpenRow);
}

FolderList::PathError FolderList::SetPath(const QString& folder) {
  // A relative name is resolved against the working directory, and "/usr/lib/../bin/" becomes
  // "/usr/bin", so the comparison with path_ works on one spelling.
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  const QFileInfo info(clean);
  // For a folder, being executable means that it may be entered.
  if (!info.isDir() || !info.isExecutable()) return PathError::PathNotFound;
  if (clean == path_) return PathError::None;
  path_ = clean;
  // Must be set before SetFolder(), whose reset makes HighlightPath() read it. Change() comes
  // last, when path and rows already agree.
  highlighted_ = clean;
  rows_->SetFolder(clean);
  emit Change();
  return PathError::None;
}

FolderList::PathError FolderList::SetPathToDrive(const QString& root) {
  // Asked first, so that a missing volume is reported as a device that is not ready and not as a
  // path not found.
  if (!VolumeReady(root)) return PathError::DeviceNotReady;
  return SetPath(root);
}

int FolderList::ListCount() const { return rows_->rowCount(); }

QString FolderList::List(int row) const { return rows_->PathAt(row); }

int FolderList::ListIndex() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    OpenRow(currentIndex());
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void FolderList::OpenRow(const QModelIndex& index) {
  // PathAt() returns the path as a string of its own, which matters because SetPath() resets the
  // rows and index with them. A chain row leads back up; a folder that cannot be entered leaves
  // the list as it was.
  if (index.isValid()) SetPath(rows_->PathAt(index.row()));
}

void FolderList::HighlightPath(const QString& path) {
  const int row = rows_->RowOf(path);
  // The row may not have been read yet or may be gone; the current row is then left alone.
  if (row < 0) return;
  setCurrentIndex(rows_->index(row));
  highlighted_ = path;
}

}  // namespace platform
