// Commands that belong to the image insertion and the browser preview, which
// are wired into the main window at start-up.
#include "editor/main_window.h"

namespace editor {

void MainWindow::mnuInsertPicture_Click() {
  if (insertPictureCommand) insertPictureCommand();
}

void MainWindow::mnuViewBrowser_Click() {
  if (viewBrowserCommand) viewBrowserCommand();
}

void MainWindow::mnuViewIE_Click() {
  if (viewDefaultBrowserCommand) viewDefaultBrowserCommand();
}

}  // namespace editor
