/*
 * Lays out the main window's menus and toolbar as two constant tables. A menu row carries the
 * MainWindow handler itself, while a toolbar row carries just a key, which Toolbar1_ButtonClick
 * looks up through ToolbarCommandFor. Both routes can end in one method: the menu row
 * mnuFormatFontBold and the key bold both reach mnuFormatFontBold_Click. A new button therefore
 * needs a row in ToolbarDispatchTable too, or its click does nothing.
 */
#include "editor/menu_table.h"

#include "editor/main_window.h"

namespace editor {

using M = MainWindow;

// Rows have no parent field, so order alone places them: a row belongs to the nearest row above it
// with a lower level. mnuFormatFontBold at level 2 falls under mnuFormatFont at 1, and that under
// mnuFormat at 0; moving a heading without its rows would hand them to another menu. Menus,
// submenus and the separator have a null handler, so test it before calling.
const std::vector<MenuEntry>& MenuTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. An empty shortcut means none; no sequence is used twice, and Ctrl+A belongs to Save As,
  // not Select All. The two Color rows share a caption but not a handler: each handler sets its
  // own sContext before showing the dialog.
  static const std::vector<MenuEntry> table = {
      {"mnuFile", "&File", 0, {}, nullptr},
      {"mnuFileNew", "&New", 1, QKeySequence(Qt::CTRL | Qt::Key_N), &M::mnuFileNew_Click},
      {"mnuFileOpen", "&Open", 1, QKeySequence(Qt::CTRL | Qt::Key_O), &M::mnuFileOpen_Click},
      {"mnuFileClose", "&Close", 1, {}, &M::mnuFileClose_Click},
      {"mnuFileSave", "&Save", 1, {}, &M::mnuFileSave_Click},
      {"mnuFileSaveAs", "Save A&s", 1, QKeySequence(Qt::CTRL | Qt::Key_A), &M::mnuFileSaveAs_Click},
      {"mnuFilePrintSetup", "Print Set&up", 1, {}, &M::mnuFilePrintSetup_Click},
      {"mnuFilePrint", "&Print", 1, QKeySequence(Qt::CTRL | Qt::Key_P), &M::mnuFilePrint_Click},
      {"mnuSeperator", "-", 1, {}, nullptr},
      {"mnuFileExit", "&Exit", 1, {}, &M::mnuFileExit_Click},
      {"mnuEdit", "&Edit", 0, {}, nullptr},
      {"mnuEditCut", "Cu&t", 1, QKeySequence(Qt::CTRL | Qt::Key_X), &M::mnuEditCut_Click},
      {"mnuEditCopy", "&Copy", 1, QKeySequence(Qt::CTRL | Qt::Key_C), &M::mnuEditCopy_Click},
      {"mnuEditPaste", "&Paste", 1, QKeySequence(Qt::CTRL | Qt::Key_V), &M::mnuEditPaste_Click},
      {"mnuEditDelete", "De&lete", 1, QKeySequence(Qt::Key_Delete), &M::mnuEditDelete_Click},
      {"mnuEditSelectAll", "Select &All", 1, {}, &M::mnuEditSelectAll_Click},
      {"mnuEditWordWrap", "&Word Wrap", 1, {}, &M::mnuEditWordWrap_Click},
      {"mnuFormat", "F&ormat", 0, {}, nullptr},
      {"mnuFormatFont", "Fo&nt", 1, {}, nullptr},
      {"mnuFormatFontEmphasis", "&Emphasis", 2, {}, &M::mnuFormatFontEmphasis_Click},
      {"mnuFormatFontItalic", "&Italic", 2, {}, &M::mnuFormatFontItalic_Click},
      {"mnuFormatFontUnderline", "&Undeline", 2, {}, &M::mnuFormatFontUnderline_Click},
      {"mnuFormatFontStrikeThrough", "&Strike Through", 2, {}, &M::mnuFormatFontStrikeThrough_Click},
      {"mnuFormatFontBlink", "B&link", 2, {}, &M::mnuFormatFontBlink_Click},
      {"mnuFormatFontSmall", "&Small", 2, {}, &M::mnuFormatFontSmall_Click},
      {"mnuFormatFontLarge", "&Large", 2, {}, &M::mnuFormatFontLarge_Click},
      {"mnuFormatFontBold", "&Bold", 2, {}, &M::mnuFormatFontBold_Click},
      {"mnuFormatFontColor", "C&olor", 2, {}, &M::mnuFormatFontColor_Click},
      {"mnuFormatColor", "C&olor", 1, {}, &M::mnuFormatColor_Click},
      {"mnuFormatCenter", "&Center", 1, {}, &M::mnuFormatCenter_Click},
      {"mnuView", "&View", 0, {}, nullptr},
      {"mnuViewBrowser", "In Quillo's Browser Window", 1, {}, &M::mnuViewBrowser_Click},
      {"mnuViewIE", "&In Default Web Browser", 1, {}, &M::mnuViewIE_Click},
      {"mnuInsert", "&Insert", 0, {}, nullptr},
      {"mnuInsertMarquee", "&Marquee", 1, {}, &M::mnuInsertMarquee_Click},
      {"mnuInsertHorizontalLine", "&Horizontal Line", 1, {}, &M::mnuInsertHorizontalLine_Click},
      {"mnuInsertPicture", "&Image", 1, {}, &M::mnuInsertPicture_Click},
      {"mnuInsertLink", "&Link", 1, {}, &M::mnuInsertLink_Click},
      {"mnuInsertParagraph", "&Paragraph", 1, {}, nullptr},
      {"mnuInsertParagraphCurrent", "O&n Current Line", 2, {}, &M::mnuInsertParagraphCurrent_Click},
      {"mnuInsertParaNewLine", "N&ew Line", 2, {}, &M::mnuInsertParaNewLine_Click},
      {"mnuInsertBreak", "&Break", 1, {}, nullptr},
      {"mnuInsertBreakCurrent", "&At Current Position", 2, {}, &M::mnuInsertBreakCurrent_Click},
      {"mnuInsertNewLine", "&On New Line", 2, {}, &M::mnuInsertNewLine_Click},
      {"mnuInsertObject", "&Object", 1, {}, nullptr},
      {"mnuInsertTextBox", "&Text Box", 2, {}, &M::mnuInsertTextBox_Click},
      {"mnuInsertCombo", "&Combo Box", 2, {}, &M::mnuInsertCombo_Click},
      {"mnuWindow", "&Window", 0, {}, nullptr},
      {"mnuCascade", "&Cascade", 1, {}, &M::mnuCascade_Click},
      {"mnuWindowTHorizontal", "&Tile Horizontally", 1, {}, &M::mnuWindowTHorizontal_Click},
      {"mnuWindowVertical", "Tile &Vertically", 1, {}, &M::mnuWindowVertical_Click},
      {"mnuWindowArrangeAllIcons", "&Arrange All Icons", 1, {}, &M::mnuWindowArrangeAllIcons_Click},
      {"mnuHelp", "&Help", 0, {}, nullptr},
      {"mnuHelpAbout", "&About Quillo", 1, {}, &M::mnuHelpAbout_Click},
  };
  return table;
}

// Keys are matched in lower case, which is how InsertTag finds the dispatch row inserttag.
// Separators and the placeholder have an empty key, which matches no row.
const std::vector<platform::ToolbarButtonDesign>& ToolbarTable() {
  using B = platform::ToolbarButtonDesign;
  // Position matters: counted from 1, the placeholder is entry 16, the value of
  // kToolbarPlaceholder, so adding or removing a row above it means changing that constant. The
  // fourth value numbers just the buttons, 1 to 20, with 0 for the other rows; link is entry 23
  // but has 20.
  static const std::vector<B> table = {
      {"new", "New Document", B::Check, 1},
      {"open", "Open an Existing Document", B::Button, 2},
      {"save", "Save", B::Button, 3},
      {"print", "Print", B::Button, 4},
      {"", "", B::Separator, 0},
      {"cut", "Cut", B::Button, 5},
      {"copy", "Copy", B::Button, 6},
      {"paste", "Paste", B::Button, 7},
      {"", "", B::Separator, 0},
      {"bold", "Bold", B::Button, 8},
      {"italics", "Italics", B::Button, 9},
      {"underline", "Underline", B::Button, 10},
      {"strikethrough", "Strikethrough", B::Button, 11},
      {"big", "Big", B::Button, 12},
      {"center", "Center", B::Button, 13},
      {"", "", B::Placeholder, 0, 3350},
      {"InsertTag", "Insert HTML Tag", B::Button, 14},
      {"view", "View HTML Document in Browser", B::Button, 15},
      {"options", "View Image Options", B::Button, 16},
      {"colors", "Font Colors", B::Button, 17},
      {"image", "Insert Image", B::Button, 18},
      {"line", "Insert Line", B::Button, 19},
      {"link", "Insert Hyperlink", B::Button, 20},
  };
  return table;
}

}  // namespace editor
