/*
 * Builds the main window first, then each subsystem around it, and hands the window raw pointers
 * and commands that reach into objects owned here.
 */
#include "app/application.h"

#include "browser_preview/browser_preview.h"
#include "editor/main_window.h"
#include "image_insert/insert_image_form.h"

namespace app {

Application::Application() : main_(std::make_unique<editor::MainWindow>()) {
  {
    auto insertImage = std::make_shared<image_insert::InsertImageForm>(*main_);
    main_->frmInsertImg = insertImage.get();
    main_->insertPictureCommand = [main = main_.get(), dialog = insertImage.get()] {
      image_insert::InsertPicture(*main, *dialog);
    };
    imageInsertion_ = std::move(insertImage);
  }
  {
    auto preview = std::make_shared<browser_preview::BrowserPreview>(*main_);
    main_->frmWebBrowser = &preview->frmWebBrowser;
    main_->viewBrowserCommand = [p = preview.get()] { p->mnuViewBrowser_Click(); };
    main_->viewDefaultBrowserCommand = [p = preview.get()] { p->mnuViewIE_Click(); };
    browserPreview_ = std::move(preview);
  }
}

// Defined here, where MainWindow is a complete type, as unique_ptr needs to delete it. Members go
// in reverse order, so both subsystems are destroyed before the window they were built on.
Application::~Application() = default;

void Application::Start() { main_->Start(); }

}  // namespace app
