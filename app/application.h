#pragma once

#include <memory>

namespace editor {
class MainWindow;
}

namespace app {

// The whole program: the editor's main window with the image insertion and
// the browser preview wired into it.
class Application {
 public:
  Application();
  ~Application();

  editor::MainWindow& Main() { return *main_; }
  // Shows the first window.
  void Start();

 private:
  std::unique_ptr<editor::MainWindow> main_;
  // Subsystems wired into the main window (each block is owned by its
  // subsystem's code).
  // [image insertion]
  // [browser preview]
};

}  // namespace app
