// The toolbar's dispatch, and the commands that open the hyperlink, colour
// and about dialogs.
#include "editor/main_window.h"

namespace editor {

void MainWindow::Toolbar1_ButtonClick(const QString& key) { (void)key; }
void MainWindow::mnuFormatFontColor_Click() {}
void MainWindow::mnuFormatColor_Click() {}
void MainWindow::mnuInsertLink_Click() {}
void MainWindow::mnuHelpAbout_Click() {}

}  // namespace editor
