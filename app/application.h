#pragma once

#include <memory>

namespace browser_preview {
class BrowserPreview;
}
namespace editor {
class MainWindow;
}
namespace image_insert {
class InsertImageForm;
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
  // The main window first: the subsystems hold on to it, so they go before
  // it does.
  std::unique_ptr<editor::MainWindow> main_;
  // The Insert Image dialog, behind the Insert Picture command.
  std::unique_ptr<image_insert::InsertImageForm> insertImage_;
  // The browser window and the View commands.
  std::unique_ptr<browser_preview::BrowserPreview> browserPreview_;
};

}  // namespace app
