/*
 * Offers a FileList to assistive tools as a list with one child per row. FileListFactory makes a
 * FileListAccessible for the widget, and that makes a FileItemAccessible the first time a row is
 * asked for and remembers its id under the row number. An item stores no file data: it asks the
 * list afresh for its name, place and state. Since a row number means another file once rows move,
 * changes in the model's rows discard the remembered items.
 */
#include "platform/file_list_accessible.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <vector>

#include "platform/file_list.h"

namespace platform {
namespace {

class FileListAccessible;

// One listed file, known by its row.
class FileItemAccessible : public QAccessibleInterface {
 public:
  FileItemAccessible(FileListAccessible* list, int row) : list_(list), row_(row) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;

  int Row() const { return row_; }

 private:
  QModelIndex Index() const;

  // Not owned; the list's destructor deletes its registered items, so they do not outlive it.
  FileListAccessible* list_;
  int row_;
};

class FileListAccessible : public QAccessibleWidget {
 public:
  explicit FileListAccessible(FileList* list) : QAccessibleWidget(list, QAccessible::List) {}
  ~FileListAccessible() override {
    // The connected lambda holds a bare pointer to this object, so it must be disconnected before
    // the object goes.
    Unwatch();
    DropItems();
  }

  FileList* List() const { return static_cast<FileList*>(widget()); }

  int childCount() const override { return List() ? List()->ListCount() : 0; }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Watching starts before an item is remembered, so that a later row change can discard it.
    Watch();
    if (const auto known = items_.constFind(index); known != items_.constEnd())
      return QAccessible::accessibleInterface(*known);
    auto* item = new FileItemAccessible(const_cast<FileListAccessible*>(this), index);
    // Registering hands the item over to Qt's accessibility cache; only its id is kept here, and
    // DropItems deletes it through that id.
    items_.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
  }

  // Searches only the items already handed out; any other interface gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = items_.constBegin(); it != items_.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    FileList* list = List();
    if (!list) return nullptr;
    // Assistive tools give screen coordinates, while indexAt expects those of the viewport.
    const QModelIndex index = list->indexAt(list->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    FileList* list = List();
    if (!list || !list->hasFocus()) return nullptr;
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? child(current.row()) : nullptr;
  }

 private:
  // Rows come and go as a folder is read or another one is listed: the
  // items are made anew for the rows there are then. (The interface can be
  // made before the list has its model, so it watches the model it finds.)
  void Watch() const {
    FileList* list = List();
    if (!list || list->model() == watched_) return;
    Unwatch();
    watched_ = list->model();
    auto* self = const_cast<FileListAccessible*>(this);
    const auto drop = [self] { self->DropItems(); };
    connections_ = {
        QObject::connect(watched_, &QAbstractItemModel::rowsInserted, list, drop),
        QObject::connect(watched_, &QAbstractItemModel::rowsRemoved, list, drop),
        QObject::connect(watched_, &QAbstractItemModel::modelReset, list, drop),
        QObject::connect(watched_, &QAbstractItemModel::layoutChanged, list, drop),
        QObject::connect(list, &FileList::ListedChanged, list, drop),
    };
  }
  void Unwatch() const {
    // A connection to a lambda can be undone singly only through its handle, which is why the
    // handles are stored.
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    connections_.clear();
    watched_ = nullptr;
  }
  void DropItems() {
    for (QAccessible::Id id : std::as_const(items_)) QAccessible::deleteAccessibleInterface(id);
    items_.clear();
  }

  mutable QHash<int, QAccessible::Id> items_;
  mutable QPointer<QAbstractItemModel> watched_;
  mutable std::vector<QMetaObject::Connection> connections_;
};

QModelIndex FileItemAccessible::Index() const {
  FileList* list = list_->List();
  return list ? list->model()->index(row_, 0, list->rootIndex()) : QModelIndex();
}

// An item may be asked about after the list has shrunk: with three rows left, the item for row 4
// is invalid.
bool FileItemAccessible::isValid() const { return list_->List() && row_ < list_->childCount(); }

QWindow* FileItemAccessible::window() const { return list_->window(); }

QAccessibleInterface* FileItemAccessible::parent() const { return list_; }

QString FileItemAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid()) return QString();
  return list_->List()->List(row_);
}

QRect FileItemAccessible::rect() const {
  FileList* list = list_->List();
  if (!list) return QRect();
  const QRect place = list->visualRect(Index());
  // visualRect is relative to the viewport, so only the corner is mapped to the screen; the size
  // stays the same.
  return QRect(list->viewport()->mapToGlobal(place.topLeft()), place.size());
}

QAccessible::State FileItemAccessible::state() const {
  QAccessible::State state;
  FileList* list = list_->List();
  if (!list) return state;
  const QModelIndex index = Index();
  state.selectable = true;
  state.focusable = true;
  // Selection and focus are taken from different places because HighlightFile selects an entry
  // without moving the current one.
  state.selected = list->selectionModel() && list->selectionModel()->isSelected(index);
  state.focused = list->hasFocus() && list->currentIndex() == index;
  // An entry scrolled wholly out of the viewport is reported as invisible.
  state.invisible = !list->viewport()->rect().intersects(list->visualRect(index));
  return state;
}

QAccessibleInterface* FileListFactory(const QString& className, QObject* object) {
  // The name is compared with the meta-object's own, namespace included, and the cast below rests
  // on that match. A null result leaves the object to other factories.
  if (className == QLatin1String(FileList::staticMetaObject.className()) && object && object->isWidgetType())
    return new FileListAccessible(static_cast<FileList*>(object));
  return nullptr;
}

}  // namespace

void InstallFileListAccessibility() {
  // The static's initialiser runs on the first call only, so every FileList constructor can call
  // this.
  static const bool installed = [] {
    QAccessible::installFactory(&FileListFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace platform
