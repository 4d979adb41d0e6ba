#pragma once

#include <QImage>
#include <QString>

namespace browser_helper {

// The browser window's pictures are read on a thread of their own as soon
// as the helper starts, while the main thread starts the browser engine:
// the first picture Qt reads costs a scan of its image format plugins, and
// none of it needs to wait for the engine or hold up the first page.
void StartReadingPictures();
// A picture of the resources, waiting for the reading when it is not done.
QImage Picture(const QString& resource);
// Waits for the reading to end. The reading uses Qt's image plugins, so it
// must end before the application object goes: a helper told to end at
// once (its editor gone before it started) would otherwise crash.
void FinishReadingPictures();

}  // namespace browser_helper
