// The program behind the splash screen, loaded by the executable (main.cpp)
// once the splash screen is painted.
#include <QApplication>

#include "app/application.h"
#include "editor/main_window.h"
#include "editor/splash_form.h"
#include "platform/qt_services.h"
#include "platform/recent_documents.h"

// Runs the program with the splash screen's window that the executable
// shows; returns when the program ends, with its exit status.
extern "C" Q_DECL_EXPORT int QuilloRun(QWidget* shownSplash) {
  platform::QtServices services;
  platform::setServices(&services);

  app::Application application;
  application.Main().frmSplash().TakeShownWindow(shownSplash);
  application.Start();
  const int status = QApplication::exec();
  // An entry for the recent documents list may still be on its way.
  platform::FinishRecentDocuments();
  return status;
}
