// Compiled into the browser helper in the sanitized build only.
//
// Qt WebEngine's own WebContentsAdapter destructor deletes an object through
// a pointer to a type of another size (AddressSanitizer's
// new-delete-type-mismatch, 88 bytes allocated, 24 deleted), each time the
// helper's window unloads. AddressSanitizer cannot suppress that report by
// library or function, so the check is off in this process; every other
// check, and this one in the editor's process and the tests, stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
