// bare_webengine_view FILE: shows FILE in a page view and prints "loaded"
// on its standard output once the load has finished, then waits to be
// ended. The first-view benchmark starts it side by side with the editor's
// browser window.
#include <unistd.h>

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  QWebEngineView view;
  QObject::connect(&view, &QWebEngineView::loadFinished, [] {
    std::fputs("loaded\n", stdout);
    std::fflush(stdout);
  });
  view.resize(800, 600);
  view.show();
  view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  return QApplication::exec();
}
