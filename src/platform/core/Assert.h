// Loud invariants. HR_ASSERT(condition, "what broke") stops the program at once, naming the
// place, when a rule of the code itself is broken: a handle used after its target went, a
// sequence the sequencer does not know, a frame run from inside a frame. It is never used for
// bad data or input, which are reported and survived.
// On in the dev and sanitizer builds (HAULROAD_ASSERTS=1); in release the condition is not even
// evaluated.
#pragma once

namespace hr {

[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file,
                               int line);

} // namespace hr

#if HAULROAD_ASSERTS
#define HR_ASSERT(condition, message)                                                              \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::hr::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define HR_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
