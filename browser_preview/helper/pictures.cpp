/*
 * A single shared future ties the calls together: starting fills it, and each lookup and the final
 * wait check it first, so both also work when no reading was started.
 */
#include "browser_preview/helper/pictures.h"

#include <future>
#include <map>

namespace browser_helper {
namespace {

using PictureMap = std::map<QString, QImage>;

std::shared_future<PictureMap>& Reading() {
  static std::shared_future<PictureMap> reading;
  return reading;
}

}  // namespace

void StartReadingPictures() {
  Reading() = std::async(std::launch::async, [] {
                PictureMap pictures;
                for (const char* name : {":/browser/icon.png", ":/browser/banner.png", ":/browser/small_logo.png",
                                         ":/browser/buttons.png"})
                  pictures.emplace(QString::fromLatin1(name), QImage(QString::fromLatin1(name)));
                return pictures;
              }).share();
}

QImage Picture(const QString& resource) {
  if (Reading().valid()) {
    const PictureMap& pictures = Reading().get();
    // The map is not changed once the future is ready, so lookups need no lock; a name outside the
    // preloaded four is read directly below.
    if (const auto found = pictures.find(resource); found != pictures.end()) return found->second;
  }
  return QImage(resource);
}

void FinishReadingPictures() {
  if (Reading().valid()) Reading().wait();
}

}  // namespace browser_helper
