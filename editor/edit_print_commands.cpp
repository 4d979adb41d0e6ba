// The Edit menu's clipboard commands and the File menu's printing.
#include "editor/main_window.h"

namespace editor {

void MainWindow::mnuFilePrintSetup_Click() {}
void MainWindow::mnuFilePrint_Click() {}
void MainWindow::mnuEditCut_Click() {}
void MainWindow::mnuEditCopy_Click() {}
void MainWindow::mnuEditPaste_Click() {}
void MainWindow::mnuEditDelete_Click() {}
void MainWindow::mnuEditSelectAll_Click() {}
void MainWindow::mnuEditWordWrap_Click() {}

}  // namespace editor
