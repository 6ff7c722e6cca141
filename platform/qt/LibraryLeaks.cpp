// Under LeakSanitizer, blocks that a system library keeps for the life of
// the process are not reported as ZOL's leaks: fontconfig, when it builds the
// font cache of a home folder that has none yet, keeps blocks it never frees,
// which would fail every run of a sanitized build under a new HOME. A leak is
// passed over only where that library allocated it. Without the sanitizer
// this function is never called.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// What was passed over is not listed on standard error, which a job's caller
// reads for ZOL's own messages.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
