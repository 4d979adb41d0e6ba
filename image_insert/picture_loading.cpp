#include "image_insert/picture_loading.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace image_insert {

PictureFile ReadPictureFile(const QString& path) {
  PictureFile result;
  result.path = path;
  QImageReader reader(path);
  // The name may say nothing (a blank after the extension) or the wrong
  // thing; the contents decide.
  reader.setDecideFormatFromContent(true);
  result.picture = reader.read();
  if (result.picture.isNull()) result.error = reader.errorString();
  return result;
}

struct PictureLoading::Job {
  QFuture<PictureFile> future;
  // Goes with the next turn of the event loop: a job can end inside its own
  // watcher's signal.
  QFutureWatcher<PictureFile>* watcher = new QFutureWatcher<PictureFile>;
  ~Job() {
    watcher->disconnect();
    watcher->deleteLater();
  }
};

PictureLoading::PictureLoading(QObject* parent) : QObject(parent) {}

PictureLoading::~PictureLoading() { Abandon(); }

void PictureLoading::Start(const QString& path) {
  auto job = std::make_shared<Job>();
  Job* raw = job.get();
  pending_ = job;
  connect(job->watcher, &QFutureWatcherBase::finished, this, [this, raw] {
    if (pending_.get() == raw) Deliver(pending_);
  });
  job->future = QtConcurrent::run(ReadPictureFile, path);
  job->watcher->setFuture(job->future);
}

void PictureLoading::Finish() {
  if (!pending_) return;
  std::shared_ptr<Job> job = pending_;
  job->future.waitForFinished();
  Deliver(job);
}

void PictureLoading::Abandon() { pending_.reset(); }

void PictureLoading::Deliver(const std::shared_ptr<Job>& job) {
  if (job != pending_) return;
  // Taken before the signal: a handler may start the next read.
  std::shared_ptr<Job> done = std::move(pending_);
  emit Read(done->future.result());
}

}  // namespace image_insert
