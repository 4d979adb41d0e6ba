#pragma once

namespace platform {

// Makes a screen reader see the file list as one list item per listed file,
// named by the file's name. Qt's own view of a list over a file system model
// gives the four columns of the model's first entry instead. Installed once,
// for every file list of the program.
void InstallFileListAccessibility();

}  // namespace platform
