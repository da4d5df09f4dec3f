// Built into every program of the sanitizer build. The D-Bus library that Qt loads keeps a
// read buffer until the process ends; the leak report names it even with the fast unwinder.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libQt6DBus.so\n";
}
