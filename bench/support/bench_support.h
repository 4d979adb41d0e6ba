#pragma once

#include <QString>
#include <memory>

#include "platform/scripted_services.h"

namespace app {
class Application;
}
namespace editor {
class MainWindow;
}

namespace bench_support {

// The temporary folder this run lives in: HOME, the XDG folders and the
// current directory are inside it (set by the benchmarks' main), and it goes
// when the run ends.
QString RunFolder();
// Set once by the benchmarks' main.
void SetRunFolder(const QString& folder);
// A new, empty folder inside the run's folder.
QString MakeFolder(const QString& name);
// Writes bytes to a file, replacing it; false when that failed.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// Lets deferred deletions and queued events run, as the event loop would
// between two user actions.
void Settle();

// A whole program on scripted services, taken through the splash and the
// choice dialog with one option (1 HTML, 2 text, 3 open), as a user starts it.
class Program {
 public:
  explicit Program(int option);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  editor::MainWindow& Main();

  platform::ScriptedServices services;

 private:
  std::unique_ptr<app::Application> app_;
};

}  // namespace bench_support
