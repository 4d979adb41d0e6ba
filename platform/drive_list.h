#pragma once

#include <QComboBox>
#include <QStringList>

namespace platform {

// The root paths of the mounted volumes that are ready and whose root is a
// folder, "/" first, each once.
QStringList ReadyVolumeRoots();

// True while root is still the root of a mounted volume that is ready and
// whose root folder can be read; false for a volume that went away (the empty
// mount point left behind included) or cannot be read.
bool VolumeReady(const QString& root);

// A drive list: the ready volumes, shown by their root paths. Drive() is the
// root shown; Change() comes when the user chooses another volume.
class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent = nullptr);

  // Lists the volumes anew and shows the one that holds path.
  void Refill(const QString& path);
  QString Drive() const { return currentText(); }
  // Shows the volume that holds path (the deepest root above it).
  void SetDrive(const QString& path);

 signals:
  void Change();

 private:
  void Chosen(int index);
  int shown_ = -1;
};

}  // namespace platform
