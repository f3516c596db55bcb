// A log sink that prints each line as the scripted player shows it: "I ", "W " or "E ", then the text.
#pragma once

#include <ostream>

#include "platform/Log.hpp"

namespace Cubiclove {

// Line breaks inside a message are printed as the two characters \n.
class PrintingLog : public LogSink {
public:
    explicit PrintingLog(std::ostream& o) : out(o) {}
    void Write(LogLevel level, std::string_view message) override {
        out << (level == LogLevel::Info ? "I " : level == LogLevel::Warning ? "W " : "E ");
        for (char c : message) {
            if (c == '\n')
                out << "\\n";
            else if (c != '\r')
                out << c;
        }
        out << '\n';
    }

private:
    std::ostream& out;
};

}  // namespace Cubiclove
