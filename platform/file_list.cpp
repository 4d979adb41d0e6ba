#include "platform/file_list.h"

#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QTimer>

#include "platform/file_list_accessible.h"

namespace platform {
namespace {

QString WithoutTrailingBlanks(const QString& name) {
  qsizetype end = name.size();
  while (end > 0 && name[end - 1] == QLatin1Char(' ')) --end;
  return name.left(end);
}

}  // namespace

NamesOnlyIconProvider& NamesOnlyIcons() {
  static NamesOnlyIconProvider provider;
  return provider;
}

QString NamesOnlyIconProvider::type(const QFileInfo& info) const {
  return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
}

// Keeps, of the listed folder's entries, the files that match the pattern;
// the folders above it stay, so that the listed folder can be reached.
class FileList::PatternFilter : public QSortFilterProxyModel {
 public:
  explicit PatternFilter(FileList* list) : QSortFilterProxyModel(list), list_(list) {}
  void Refilter() { invalidateFilter(); }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (parent != list_->RootIndex()) return true;
    const QModelIndex entry = sourceModel()->index(row, 0, parent);
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    return !files->isDir(entry) && list_->Matches(files->fileName(entry));
  }

 private:
  FileList* list_;
};

FileList::FileList(QWidget* parent) : QListView(parent) {
  InstallFileListAccessibility();
  setAccessibleName(QStringLiteral("Files"));
  setUniformItemSizes(true);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);

  files_ = new QFileSystemModel(this);
  files_->setIconProvider(&NamesOnlyIcons());
  files_->setReadOnly(true);
  // Nothing here needs a link's target resolved or a folder's own icon.
  files_->setOptions(QFileSystemModel::DontResolveSymlinks | QFileSystemModel::DontUseCustomDirectoryIcons);
  files_->setFilter(QDir::Files | QDir::NoDotAndDotDot);
  filter_ = new PatternFilter(this);
  filter_->setSourceModel(files_);
  setModel(filter_);

  connect(files_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (QDir::cleanPath(loaded) != path_ || listed_) return;
    // The model puts the last entries in order with a timer of its own,
    // started before this; the list is complete once that has run.
    QTimer::singleShot(0, this, [this, loaded = path_] {
      if (loaded != path_ || listed_) return;
      listed_ = true;
      emit ListedChanged();
    });
  });
}

QModelIndex FileList::RootIndex() const { return path_.isEmpty() ? QModelIndex() : files_->index(path_); }

void FileList::SetPath(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  if (clean == path_) return;
  path_ = clean;
  listed_ = false;
  clearSelection();
  const QModelIndex root = files_->setRootPath(path_);
  filter_->Refilter();
  setRootIndex(filter_->mapFromSource(root));
  setCurrentIndex(QModelIndex());
  emit ListedChanged();
}

void FileList::SetPattern(const QString& pattern) {
  pattern_ = pattern;
  suffixes_.clear();
  wildcards_.clear();
  for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString ext = part.mid(1);
    if (part.startsWith(QLatin1String("*.")) && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('?')) &&
        !ext.contains(QLatin1Char('[')))
      suffixes_ << ext;
    else
      wildcards_ << QRegularExpression::fromWildcard(part, Qt::CaseInsensitive);
  }
  filter_->Refilter();
  setRootIndex(filter_->mapFromSource(RootIndex()));
}

bool FileList::Matches(const QString& name) const {
  const QString shown = WithoutTrailingBlanks(name);
  for (const QString& suffix : suffixes_)
    if (shown.endsWith(suffix, Qt::CaseInsensitive)) return true;
  for (const QRegularExpression& wildcard : wildcards_)
    if (wildcard.match(shown).hasMatch()) return true;
  return false;
}

QString FileList::FileName() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !selectionModel()->isSelected(current)) return QString();
  return current.data(QFileSystemModel::FileNameRole).toString();
}

int FileList::ListCount() const { return filter_->rowCount(rootIndex()); }

QString FileList::List(int row) const {
  return filter_->index(row, 0, rootIndex()).data(QFileSystemModel::FileNameRole).toString();
}

int FileList::ListIndex() const {
  const QModelIndex current = currentIndex();
  return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void FileList::mousePressEvent(QMouseEvent* event) {
  const QPersistentModelIndex before = currentIndex();
  const bool wasSelected = before.isValid() && selectionModel()->isSelected(before);
  QListView::mousePressEvent(event);
  ReportChoice(before, wasSelected);
}

void FileList::keyPressEvent(QKeyEvent* event) {
  const QPersistentModelIndex before = currentIndex();
  const bool wasSelected = before.isValid() && selectionModel()->isSelected(before);
  QListView::keyPressEvent(event);
  ReportChoice(before, wasSelected);
}

// Rows that come and go as the folder is read move the current row too; only
// the user's own choice, once the entry is selected, is a click: another
// entry, or the current one highlighted again after the highlight had left
// it.
void FileList::ReportChoice(const QPersistentModelIndex& before, bool wasSelected) {
  const QModelIndex now = currentIndex();
  if (now.isValid() && (now != before || !wasSelected) && selectionModel()->isSelected(now)) emit Click();
}

void FileList::HighlightFile(const QString& name) {
  const QModelIndex entry =
      name.isEmpty() || path_.isEmpty() ? QModelIndex() : filter_->mapFromSource(files_->index(QDir(path_).filePath(name)));
  if (entry.isValid() && entry.parent() == rootIndex())
    selectionModel()->select(entry, QItemSelectionModel::ClearAndSelect);
  else
    selectionModel()->clearSelection();
}

}  // namespace platform
