#include "platform/file_list.h"

#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSortFilterProxyModel>

#include "platform/folder_files.h"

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

// Keeps, of the listed folder's files, those that match the pattern. A row
// is judged by its name alone, as it comes in: nothing is looked up.
class FileList::PatternFilter : public QSortFilterProxyModel {
 public:
  explicit PatternFilter(FileList* list) : QSortFilterProxyModel(list), list_(list) {}
  void Refilter() { invalidateFilter(); }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    return list_->Matches(sourceModel()->index(row, 0, parent).data(QFileSystemModel::FileNameRole).toString());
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

  // The folder is read by a thread of its own and its files come in
  // batches, in order: a folder of fifty thousand pictures never holds the
  // window still.
  files_ = new FolderFiles(this);
  filter_ = new PatternFilter(this);
  filter_->setSourceModel(files_);
  setModel(filter_);

  connect(files_, &FolderFiles::Completed, this, [this] {
    if (listed_) return;
    listed_ = true;
    emit ListedChanged();
  });
}

void FileList::SetPath(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  if (clean == path_) return;
  path_ = clean;
  listed_ = false;
  clearSelection();
  files_->SetFolder(path_);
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
  const QModelIndex entry = name.isEmpty() ? QModelIndex() : filter_->mapFromSource(files_->IndexOf(name));
  if (entry.isValid())
    selectionModel()->select(entry, QItemSelectionModel::ClearAndSelect);
  else
    selectionModel()->clearSelection();
}

}  // namespace platform
