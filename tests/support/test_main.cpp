// The main of every test executable. Before anything can read the
// environment (GLib caches the user folders at its first use, Qt reads them
// when the application starts), it moves the whole run into a fresh temporary
// folder: HOME, the XDG folders and the current directory all lie inside it,
// so no test touches the user's files, and the folder goes when the run ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "tests/support/run_folder.h"
#include "tests/support/test_paths.h"

int main(int argc, char** argv) {
  const std::string root = EnterRunFolder("/tmp", "quillo-test");
  if (root.empty()) return 1;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  SetTempRoot(QString::fromLocal8Bit(root.c_str()));

  ::testing::InitGoogleMock(&argc, argv);
  int result = 0;
  {
    qInstallMessageHandler(QuietOffscreenWarnings);
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  LeaveRunFolder();
  return result;
}
