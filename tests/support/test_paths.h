#pragma once

#include <QString>

// Where tests find their fixtures and keep their files. Every test executable
// runs inside a fresh temporary folder of its own (made by the shared test
// main), which is also HOME, the XDG folders' parent and, below it, the current
// directory; nothing a test writes reaches the user's own files.

// A file of tests/fixtures/ in the source tree.
QString FixturePath(const QString& name);

// The executable's temporary folder: HOME is TempRoot()/home, XDG_DATA_HOME
// TempRoot()/data, XDG_CONFIG_HOME TempRoot()/config, XDG_CACHE_HOME
// TempRoot()/cache, XDG_RUNTIME_DIR TempRoot()/runtime, and the current
// directory at start TempRoot()/cwd. Removed when the executable ends.
QString TempRoot();

// A new, empty folder directly under TempRoot(), named name (or name-2,
// name-3, ... when that is taken). Its absolute path.
QString MakeTempFolder(const QString& name);

// Set once by the test main, before anything else runs.
void SetTempRoot(const QString& root);
