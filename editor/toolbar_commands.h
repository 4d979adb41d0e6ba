#pragma once

#include <QString>
#include <vector>

namespace editor {

class MainWindow;

// What a toolbar button does, found by its key.
struct ToolbarCommand {
  enum Kind {
    MenuCommand,  // the very procedure of a menu item
    InsertTag,    // puts the tag list's chosen entry into the document
    Options,      // a message that the function is not there yet
    Colors,       // the colour dialog, modeless
  };
  const char* key;  // lower case
  Kind kind;
  void (MainWindow::*command)() = nullptr;
};

// The keys in the order they are tried.
const std::vector<ToolbarCommand>& ToolbarDispatchTable();
// The first command whose key equals the clicked key in lower case; null when
// none does.
const ToolbarCommand* ToolbarCommandFor(const QString& key);

}  // namespace editor
