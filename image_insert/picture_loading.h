#pragma once

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

namespace image_insert {

// What reading a picture file gave: the picture, or why there is none.
struct PictureFile {
  QString path;
  QImage picture;  // null when the file could not be read
  QString error;   // the reader's reason, when it could not
};

// Reads a picture with Qt's image readers (BMP, JPEG, GIF, ICO, TIFF and
// whatever else is installed), judging by the contents, not the name.
PictureFile ReadPictureFile(const QString& path);

// Reads picture files away from the user-interface thread: a photograph of
// twelve million pixels takes longer to decode than a window may stand still.
// One read is pending at a time; a new one replaces it, and the result of a
// read that was replaced or abandoned is never delivered. Results arrive
// through Read(), on the user-interface thread.
class PictureLoading : public QObject {
  Q_OBJECT

 public:
  explicit PictureLoading(QObject* parent = nullptr);
  ~PictureLoading() override;

  void Start(const QString& path);
  // Waits for the pending read and delivers it now.
  void Finish();
  // Forgets the pending read.
  void Abandon();
  bool Pending() const { return pending_ != nullptr; }

 signals:
  void Read(const image_insert::PictureFile& result);

 private:
  struct Job;
  void Deliver(const std::shared_ptr<Job>& job);

  std::shared_ptr<Job> pending_;
};

}  // namespace image_insert
