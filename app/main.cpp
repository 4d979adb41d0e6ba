#include <QApplication>

#include "app/application.h"
#include "platform/qt_services.h"
#include "platform/recent_documents.h"

int main(int argc, char* argv[]) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillo"));
  QApplication::setDesktopFileName(QStringLiteral("quillo"));
  // The program ends when its last loaded window unloads, hidden ones
  // included, or when its own code says so; not when the last one is hidden.
  QApplication::setQuitOnLastWindowClosed(false);

  platform::QtServices services;
  platform::setServices(&services);

  app::Application application;
  application.Start();
  const int status = QApplication::exec();
  // An entry for the recent documents list may still be on its way.
  platform::FinishRecentDocuments();
  return status;
}
