// Leak-checker suppressions for allocations the system's GL driver (and, with an X11 window,
// the desktop bus library SDL uses) keep until exit.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:/dri/\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n"
           "leak:libLLVM\n"
           "leak:libgallium\n"
           "leak:libdbus-1\n";
}
#endif
