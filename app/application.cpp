#include "app/application.h"

#include "editor/main_window.h"

namespace app {

Application::Application() : main_(std::make_unique<editor::MainWindow>()) {
  // [image insertion]
  // [browser preview]
}

Application::~Application() = default;

void Application::Start() { main_->Start(); }

}  // namespace app
