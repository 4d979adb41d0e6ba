/*
 * Keeps a constant table of resource paths with their pixel sizes and hands it out as a read-only
 * span, so callers walk the table itself, not a copy.
 */
#include "resources/artwork.h"

namespace quillo::resources {

namespace {

// The sizes are plain numbers and nothing here opens the pictures, so a resized or renamed picture
// needs its row changed too.
constexpr Picture kPictures[] = {
    {":/icons/quillo-16.png", 16, 16},
    {":/icons/quillo-256.png", 256, 256},
    {":/icons/quillo-32.png", 32, 32},
    {":/icons/quillo-48.png", 48, 48},
    {":/images/logo.png", 465, 247},
    {":/toolbar/strip.png", 320, 16},
    {":/toolbar/tb01.png", 16, 16},
    {":/toolbar/tb02.png", 16, 16},
    {":/toolbar/tb03.png", 16, 16},
    {":/toolbar/tb04.png", 16, 16},
    {":/toolbar/tb05.png", 16, 16},
    {":/toolbar/tb06.png", 16, 16},
    {":/toolbar/tb07.png", 16, 16},
    {":/toolbar/tb08.png", 16, 16},
    {":/toolbar/tb09.png", 16, 16},
    {":/toolbar/tb10.png", 16, 16},
    {":/toolbar/tb11.png", 16, 16},
    {":/toolbar/tb12.png", 16, 16},
    {":/toolbar/tb13.png", 16, 16},
    {":/toolbar/tb14.png", 16, 16},
    {":/toolbar/tb15.png", 16, 16},
    {":/toolbar/tb16.png", 16, 16},
    {":/toolbar/tb17.png", 16, 16},
    {":/toolbar/tb18.png", 16, 16},
    {":/toolbar/tb19.png", 16, 16},
    {":/toolbar/tb20.png", 16, 16},
    {":/browser/banner.png", 640, 125},
    {":/browser/buttons.png", 720, 16},
    {":/browser/icon.png", 32, 32},
    {":/browser/small_logo.png", 32, 32},
};

}  // namespace

// The table has static storage, so the span stays valid throughout the run.
std::span<const Picture> Pictures() { return kPictures; }

}  // namespace quillo::resources
