/*
 * Keeps a non-owning pointer to the program's services; using it while null prints a message and
 * aborts.
 */
#include "platform/services.h"

#include <cstdlib>
#include <cstdio>

namespace platform {
namespace {
Services* current = nullptr;
}

Services& services() {
  if (!current) {
    std::fputs("quillo: no services set before first use\n", stderr);
    std::abort();
  }
  return *current;
}

void setServices(Services* services) { current = services; }

}  // namespace platform
