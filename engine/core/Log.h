#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

/// One line of the engine log.
struct LogLine
{
    LogLevel level;
    std::string text;
};

/// The engine log: plain lines at three levels, printed to stderr and kept for reports and tests.
class Log
{
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Lines written since the app started (empty without an app).
    static const std::vector<LogLine>& Lines();
    /// True when some line at `level` equals `text` exactly.
    static bool Contains(std::string_view text, LogLevel level = LogLevel::Info);
    /// Number of lines equal to `text` at any level.
    static size_t Count(std::string_view text);
    static const char* LevelName(LogLevel level);
};

} // namespace engine
