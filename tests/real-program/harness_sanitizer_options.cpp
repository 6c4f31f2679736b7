// The driver of the real-program tests looks for no leaks of its own at exit. Its exit check
// crashed now and then inside LeakSanitizer's stop-the-world tracer ("Tracer caught signal
// 11"), after the test had passed and with only the main thread left; the program under test
// and the stand-in server, separate executables, are still checked for leaks as every test is.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
