/*
 * Builds fixture paths and makes uniquely named folders under one shared root, which SetTempRoot
 * must fill before MakeTempFolder is called.
 */
#include "tests/support/test_paths.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>

namespace {

QString& Root() {
  static QString root;
  return root;
}

}  // namespace

QString FixturePath(const QString& name) {
  return QStringLiteral(QUILLO_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QString TempRoot() { return Root(); }

void SetTempRoot(const QString& root) { Root() = root; }

QString MakeTempFolder(const QString& name) {
  for (int n = 1;; ++n) {
    const QString candidate =
        Root() + QLatin1Char('/') + (n == 1 ? name : name + QLatin1Char('-') + QString::number(n));
    // mkdir itself claims the name: with x and x-2 taken, EEXIST leads on to x-3.
    if (::mkdir(QFile::encodeName(candidate).constData(), 0755) == 0) return candidate;
    if (errno != EEXIST) return QString();
  }
}
