#pragma once

#include <QKeySequence>
#include <vector>

#include "platform/keyed_toolbar.h"

namespace editor {

class MainWindow;

// One line of the menu bar: level 0 is a menu of the bar, 1 an item or a
// submenu in it, 2 an item of a submenu. A caption "-" is a separator line.
struct MenuEntry {
  const char* name;
  const char* caption;
  int level;
  QKeySequence shortcut;
  void (MainWindow::*handler)();
};

const std::vector<MenuEntry>& MenuTable();
const std::vector<platform::ToolbarButtonDesign>& ToolbarTable();

// Toolbar indexes the enabling and the tag list refer to.
constexpr int kToolbarPlaceholder = 16;

}  // namespace editor
