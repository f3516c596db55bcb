// What every fuzz target shares: a silent log, and a check that stops the run with its reason.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Log.hpp"

namespace Cubiclove {

// Fuzzed input makes the game log a great deal; none of it is of interest unless a check fails.
class QuietLog : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        if (level == LogLevel::Error) ++errors;
        (void)message;
    }
    int errors = 0;
};

// A broken property is a finding like a crash: libFuzzer keeps the input that caused it.
[[noreturn]] inline void PropertyFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

}  // namespace Cubiclove

#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::Cubiclove::PropertyFailed(#condition, __FILE__, __LINE__))
