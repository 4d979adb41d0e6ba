#pragma once

#include <QString>

namespace platform {

// The application title: the caption of most boxes and dialogs.
QString AppTitle();
int AppMajor();
int AppMinor();
int AppRevision();
// "Version 2.0.33".
QString VersionText();
// The folder that holds the executable (and the tag list beside it).
QString AppPath();

}  // namespace platform
