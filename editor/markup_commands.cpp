// The Format and Insert menus' fixed markup.
#include "editor/main_window.h"

namespace editor {

void MainWindow::mnuFormatFontEmphasis_Click() {}
void MainWindow::mnuFormatFontItalic_Click() {}
void MainWindow::mnuFormatFontUnderline_Click() {}
void MainWindow::mnuFormatFontStrikeThrough_Click() {}
void MainWindow::mnuFormatFontBlink_Click() {}
void MainWindow::mnuFormatFontSmall_Click() {}
void MainWindow::mnuFormatFontLarge_Click() {}
void MainWindow::mnuFormatFontBold_Click() {}
void MainWindow::mnuFormatCenter_Click() {}
void MainWindow::mnuInsertMarquee_Click() {}
void MainWindow::mnuInsertHorizontalLine_Click() {}
void MainWindow::mnuInsertParagraphCurrent_Click() {}
void MainWindow::mnuInsertParaNewLine_Click() {}
void MainWindow::mnuInsertBreakCurrent_Click() {}
void MainWindow::mnuInsertNewLine_Click() {}
void MainWindow::mnuInsertTextBox_Click() {}
void MainWindow::mnuInsertCombo_Click() {}

}  // namespace editor
