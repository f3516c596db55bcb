// The game's log: three levels, one sink at a time, so tests and the headless runner can capture it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Cubiclove {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes to the sink in force; with none installed, lines go to standard error.
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogWrite(LogLevel level, std::string_view message);

// Installs a sink for the life of this object and puts the previous one back afterwards.
class LogScope {
public:
    explicit LogScope(LogSink& sink);
    ~LogScope();
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    LogSink* previous;
};

// Keeps every line; the tests read it back.
class CapturedLog : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override;
    bool Contains(std::string_view fragment) const;
    bool Has(LogLevel level, std::string_view message) const;
    int Count(std::string_view fragment) const;
    std::vector<std::string> Messages() const;
    void Clear() { lines.clear(); }

    std::vector<Line> lines;
};

}  // namespace Cubiclove
