/*
 * Builds the main window and then the two subsystems that refer to it, and gives the window the
 * pointers and callbacks through which it reaches them.
 */
#include "app/application.h"

#include <QPointer>

#include "browser_preview/browser_preview.h"
#include "editor/main_window.h"
#include "image_insert/insert_image_form.h"

namespace app {

Application::Application()
    : main_(std::make_unique<editor::MainWindow>()),
      insertImage_(std::make_unique<image_insert::InsertImageForm>(*main_)),
      browserPreview_(std::make_unique<browser_preview::BrowserPreview>(*main_)) {
  editor::MainWindow& main = *main_;
  main.frmInsertImg = insertImage_.get();
  main.frmWebBrowser = &browserPreview_->frmWebBrowser;
  // The commands live in the main window, which outlives what they call.
  main.insertPictureCommand = [&main, dialog = QPointer(insertImage_.get())] {
    // Once the dialog is destroyed, the QPointer reads null and the command does nothing.
    if (dialog) image_insert::InsertPicture(main, *dialog);
  };
  main.viewBrowserCommand = [preview = QPointer(browserPreview_.get())] {
    if (preview) preview->mnuViewBrowser_Click();
  };
  main.viewDefaultBrowserCommand = [preview = QPointer(browserPreview_.get())] {
    if (preview) preview->mnuViewIE_Click();
  };
}

// Defined here, where the three classes are complete: the header only forward-declares them, and
// unique_ptr cannot delete an incomplete type.
Application::~Application() = default;

void Application::Start() { main_->Start(); }

}  // namespace app
