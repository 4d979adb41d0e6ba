#pragma once

class QComboBox;

namespace platform {

// Makes a drop-down list open as the desktop's drop-down lists do: a list of
// the given number of rows below the box (above it where the screen ends),
// scrolling through the rest. Qt's desktop styles open a list the user only
// chooses from as a menu laid over the box, as tall as its entries need, up
// to the height of the screen.
void OpenAsListBelow(QComboBox* box, int rows);

}  // namespace platform
