#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class InputSystem;
}

namespace app
{

/// One scripted input action: `FRAME VERB ARG`.
struct ScriptAction
{
    enum class Verb
    {
        Press,   ///< a virtual button goes down in that frame and stays held
        Release, ///< it goes up
        Axis,    ///< an axis takes a value from that frame on
        Key,     ///< a direct key goes down and up in that frame
        Click,   ///< a tap at a normalised screen point, as a finger would
        Tap,     ///< a tap at the centre of the active, clickable button of that object name
    };
    long frame = 0;
    Verb verb = Verb::Press;
    std::string name;      ///< button, axis, key or interface button object name
    float value = 0.0f;    ///< axis value
    engine::Vector2 point; ///< click point, 0..1 each, y down
    int line = 0;          ///< line in the script file, for messages
};

/// A scripted run: the actions of a script file, in frame order, fed to the input layer frame by frame.
class Script
{
public:
    /// Parses the text of a script; on a bad line returns nullopt and sets `error` to
    /// "FILE:LINE: what is wrong".
    static std::optional<Script> Parse(const std::string& text, const std::string& fileName,
                                       std::string& error);
    /// Reads and parses a script file.
    static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);

    const std::vector<ScriptAction>& Actions() const { return m_actions; }

    /// Feeds the actions of `frame` (0 = the first frame run) into `input`; call before running that frame.
    void Apply(long frame, engine::InputSystem& input);

private:
    std::vector<ScriptAction> m_actions;
    size_t m_next = 0;
    long m_clickId = 0;
};

} // namespace app
