// The log's sink switching and the capturing sink.
#include "platform/Log.hpp"

#include <cstdio>

namespace Cubiclove {
namespace {
// One sink a thread, so games on several threads each keep their own log.
thread_local LogSink* currentSink = nullptr;
}  // namespace

void LogWrite(LogLevel level, std::string_view message) {
    if (currentSink) {
        currentSink->Write(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Info ? "I " : level == LogLevel::Warning ? "W " : "E ";
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void LogInfo(std::string_view message) {
    LogWrite(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    LogWrite(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    LogWrite(LogLevel::Error, message);
}

// The earlier sink is kept in the scope itself, so scopes nest; they must end in reverse order, on
// the thread that made them, because currentSink is per thread.
LogScope::LogScope(LogSink& sink) : previous(currentSink) {
    // Only the address is kept: the sink must outlive the scope.
    currentSink = &sink;
}
LogScope::~LogScope() {
    currentSink = previous;
}

void CapturedLog::Write(LogLevel level, std::string_view message) {
    // The text is copied, as the caller's view need only last for this call.
    lines.push_back({level, std::string(message)});
}

bool CapturedLog::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Matches the whole message and its level, unlike Contains and Count, which look for a fragment at
// any level.
bool CapturedLog::Has(LogLevel level, std::string_view message) const {
    for (const auto& line : lines)
        if (line.level == level && line.message == message) return true;
    return false;
}

int CapturedLog::Count(std::string_view fragment) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    for (const auto& line : lines)
        if (line.message.find(fragment) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> CapturedLog::Messages() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& line : lines) out.push_back(line.message);
    return out;
}

}  // namespace Cubiclove
