/*
 * Supplies the program's title, its version numbers from the build's QUILLO_VERSION macros, and
 * the executable's folder, which Qt can tell only once the application object exists.
 */
#include "platform/app_info.h"

#include <QCoreApplication>

#include "quillo_version.h"

namespace platform {

QString AppTitle() { return QStringLiteral("Dr. Vosk's Quillo"); }
int AppMajor() { return QUILLO_VERSION_MAJOR; }
int AppMinor() { return QUILLO_VERSION_MINOR; }
int AppRevision() { return QUILLO_VERSION_PATCH; }

QString VersionText() {
  return QStringLiteral("Version %1.%2.%3").arg(AppMajor()).arg(AppMinor()).arg(AppRevision());
}

QString AppPath() { return QCoreApplication::applicationDirPath(); }

}  // namespace platform
