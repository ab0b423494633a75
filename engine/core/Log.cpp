/*
 * Writes log lines to stderr and to the app's list, and answers queries about that list. Without
 * an app a line is still printed but not kept; with one, it is always kept and printed only when
 * echoLog is set.
 */
#include "engine/core/Log.h"

#include "engine/core/App.h"

#include <algorithm>
#include <cstdio>

namespace engine
{

const char* Log::LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text)
{
    App* app = App::TryInstance();
    if (app == nullptr || app->GetConfig().echoLog)
    {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    }
    if (app != nullptr)
    {
        app->m_logLines.push_back(LogLine{level, std::string(text)});
    }
}

const std::vector<LogLine>& Log::Lines()
{
    // Gives callers a valid empty list to refer to when no app exists.
    static const std::vector<LogLine> none;
    App* app = App::TryInstance();
    return app ? app->m_logLines : none;
}

bool Log::Contains(std::string_view text, LogLevel level)
{
    const auto& lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

size_t Log::Count(std::string_view text)
{
    const auto& lines = Lines();
    return size_t(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

} // namespace engine
