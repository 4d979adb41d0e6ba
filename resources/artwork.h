#pragma once

#include <span>

namespace quillo::resources {

// One picture compiled into the program, with the size it is drawn for.
// The windows show several pictures unscaled from their top-left corner or
// cut them into 16 x 16 cells, so a picture of any other size would show
// wrongly without anything failing.
struct Picture {
  const char* path;  // resource path, ":/toolbar/tb01.png"
  int width;
  int height;
};

// Every picture in the program's resources, in the order quillo.qrc names
// them.
std::span<const Picture> Pictures();

}  // namespace quillo::resources
