// The executable: the splash screen first, with nothing but Qt and the
// program's look, and then the rest of the program, a module it loads while
// the user looks at the splash screen.
#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <cstdio>

#include "editor/splash_window.h"

namespace {

using Run = int (*)(QWidget* shownSplash);

// The module beside the executable (in the build tree), or where it is
// installed; its entry, or null after saying why there is none.
Run LoadProgram() {
  const QString here = QCoreApplication::applicationDirPath();
  const QString name = QStringLiteral("quillo-editor.so");
  for (const QString& folder : {here, here + QStringLiteral("/" QUILLO_INSTALLED_MODULE_DIR)}) {
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (!QFile::exists(path)) continue;
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      std::fprintf(stderr, "quillo: %s\n", dlerror());
      return nullptr;
    }
    if (auto run = reinterpret_cast<Run>(dlsym(module, "QuilloRun"))) return run;
    std::fprintf(stderr, "quillo: %s is not the program's module\n", qPrintable(path));
    return nullptr;
  }
  std::fprintf(stderr, "quillo: %s is neither beside the executable nor in %s\n", qPrintable(name),
               QUILLO_INSTALLED_MODULE_DIR);
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillo"));
  QApplication::setDesktopFileName(QStringLiteral("quillo"));
  // The program ends when its last loaded window unloads, hidden ones
  // included, or when its own code says so; not when the last one is hidden.
  QApplication::setQuitOnLastWindowClosed(false);

  QWidget* splash = editor::ShowSplashWindow();
  const Run run = LoadProgram();
  if (run == nullptr) {
    delete splash;
    return 1;
  }
  return run(splash);
}
