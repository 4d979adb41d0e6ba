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
  std::shared_ptr<void> imageInsertion_;  // image_insert::InsertImageForm: the Insert Image dialog and its command
  std::shared_ptr<void> browserPreview_;  // browser_preview::BrowserPreview: the browser window, the View commands
};

}  // namespace app
