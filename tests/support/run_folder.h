#pragma once

#include <QtGlobal>
#include <string>

class QMessageLogContext;
class QString;

// Shared by the tests' and the benchmarks' mains. Before Qt or GLib read the
// environment (GLib caches the user folders at first use), the run moves into
// a fresh temporary folder: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME,
// XDG_CACHE_HOME and XDG_RUNTIME_DIR are its folders home, data, config,
// cache and runtime, and the current directory is its folder cwd. Nothing a
// run writes reaches the user's own files.

// Makes the folder under parent, named prefix-XXXXXX, and moves in. Returns
// its path, or an empty string after printing why it failed.
std::string EnterRunFolder(const std::string& parent, const char* prefix);
// Removes the folder, staying on its own file system: a file system that a
// test mounted inside it and failed to unmount is not emptied.
void LeaveRunFolder();

// Drops the offscreen platform's notes that it cannot raise a window or pass
// on size hints, which it gives at every showing and which bury the output.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message);
