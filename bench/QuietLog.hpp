// A log sink that keeps nothing, so that the benchmarks time the game and not its log lines.
#pragma once

#include <string_view>

#include "platform/Log.hpp"

namespace Cubiclove {

class QuietLog : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace Cubiclove
