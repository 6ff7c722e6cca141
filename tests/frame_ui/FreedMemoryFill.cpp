// Under AddressSanitizer, memory is filled as it is freed. Qt's libraries are
// not instrumented, so a Qt object read after ZOL deleted it (a socket
// deleted inside its own signal) would otherwise read its old contents
// unseen and pass; filled, such a read fails where it happens, as it does in
// a release build once the memory is used again. Without the sanitizer this
// function is never called.
extern "C" const char* __asan_default_options() { return "max_free_fill_size=65536"; }
