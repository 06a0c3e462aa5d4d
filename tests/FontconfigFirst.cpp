// fontconfig keeps the configuration it read for the life of the process,
// part of it where the leak checker sees no pointer to it. Reported at every
// test's exit, it would then be matched against the suppressions, which starts
// the symbolizer on the test executable: half a second of every test. Loaded
// here once, before any test, with the leak checker looking away, it leaves
// nothing to report; what a test itself leaks is reported as before.
#include <fontconfig/fontconfig.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HLBB_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HLBB_LEAK_CHECKS 1
#endif
#ifdef HLBB_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {

const bool fontconfigLoaded = [] {
#ifdef HLBB_LEAK_CHECKS
    __lsan::ScopedDisabler lookingAway;
#endif
    return FcInit() == FcTrue;
}();

}  // namespace
