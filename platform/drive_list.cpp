/*
 * Finds the mounted volumes and offers them in a combo box. Refill rebuilds the rows from
 * ReadyVolumeRoots, then SetDrive selects the one that holds a path. Both SetDrive and Chosen keep
 * shown_ at the current row, which is how a repeated choice is told from a new one.
 */
#include "platform/drive_list.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace platform {
namespace {

bool IsAbove(const QString& root, const QString& path) {
  if (root == QLatin1String("/")) return true;
  // The added slash keeps /mnt/a from counting as above /mnt/ab.
  return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QStringList ReadyVolumeRoots() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // A file bind-mounted over another is a volume too, but no drive.
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir()) continue;
    if (!roots.contains(root)) roots << root;
  }
  // The root folder is always there, also where the mount table does not
  // show it (inside a chroot).
  if (!roots.contains(QStringLiteral("/"))) roots << QStringLiteral("/");
  std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
    // Comparing "/" with itself must give false, as std::sort needs a strict order.
    if (a == QLatin1String("/") || b == QLatin1String("/")) return a == QLatin1String("/") && b != a;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return roots;
}

bool VolumeReady(const QString& root) {
  const QFileInfo info(root);
  if (!info.isDir() || !info.isReadable() || !info.isExecutable()) return false;
  if (QDir::cleanPath(root) == QLatin1String("/")) return true;
  const QStorageInfo volume(root);
  // For a plain folder QStorageInfo reports the volume around it, so a root left behind by an
  // unmount no longer equals rootPath().
  return volume.isValid() && volume.isReady() && QDir::cleanPath(volume.rootPath()) == QDir::cleanPath(root);
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  setAccessibleName(QStringLiteral("Drive"));
  connect(this, &QComboBox::activated, this, &DriveList::Chosen);
}

void DriveList::Refill(const QString& path) {
  const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
  clear();
  for (const QString& root : ReadyVolumeRoots()) addItem(icon, root);
  SetDrive(path);
}

void DriveList::SetDrive(const QString& path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  int best = -1;
  for (int i = 0; i < count(); ++i) {
    // For /mnt/usb/x both "/" and "/mnt/usb" match, and the longer root wins.
    if (IsAbove(itemText(i), clean) && (best < 0 || itemText(i).size() > itemText(best).size())) best = i;
  }
  // Emits no Change, because activated comes only from the user's choice.
  setCurrentIndex(best);
  shown_ = best;
}

void DriveList::Chosen(int index) {
  // Only a choice of another volume is a change.
  if (index == shown_) return;
  shown_ = index;
  emit Change();
}

}  // namespace platform
