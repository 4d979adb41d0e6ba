// Compiled into the browser helper in the sanitized build only.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Qt WebEngine's own WebContentsAdapter destructor deletes an object through
// a pointer to a type of another size (AddressSanitizer's
// new-delete-type-mismatch, 88 bytes allocated, 24 deleted), each time the
// helper's window unloads. AddressSanitizer cannot suppress that report by
// library or function, so the check is off in this process; every other
// check, and this one in the editor's process and the tests, stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

// On an X server the helper's window draws through the system's OpenGL
// library, which loads the Mesa driver from its dri/ folder and unloads it
// again as the window system connection closes. The driver keeps a few
// blocks for the whole process, reachable only from its own globals; once
// unloaded, LeakSanitizer sees them as leaks of a module it can no longer
// name, so neither a suppression nor a reader of the report can place them.
// This process keeps those drivers loaded to its end: their blocks are
// reachable as they were all along, and a block that is truly lost is
// reported with the driver's name. Every other library unloads as usual.
extern "C" int dlclose(void* handle) noexcept {
  using Unload = int (*)(void*) noexcept;
  static const auto unload = reinterpret_cast<Unload>(dlsym(RTLD_NEXT, "dlclose"));
  link_map* library = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library && library->l_name &&
      std::strstr(library->l_name, "/dri/"))
    return 0;
  return unload(handle);
}
