// Under the sanitizers, the tests' leak checker reads the project's suppressions of what the
// system libraries keep to the end, however the tests are run (LSAN_OPTIONS still overrides).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_options() {
    return "suppressions=" ZIBBO_LSAN_SUPPRESSIONS;
}
#endif
