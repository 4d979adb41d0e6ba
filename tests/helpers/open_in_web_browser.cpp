// Opens one file as View > "In Default Web Browser" does, and ends:
//   open_in_web_browser PATH WORKING-FOLDER
// The tests run it in a desktop of their own making (private XDG folders
// with their own applications), which a process reads once, at its first
// look.
#include <QCoreApplication>

#include "platform/qt_services.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  platform::QtServices services;
  services.OpenInWebBrowser(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  return 0;
}
