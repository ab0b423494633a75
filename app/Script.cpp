/*
 * Turns the text of an input script into a checked list of actions and feeds it to the input layer
 * while the game runs. Load reads the file and hands its text to Parse, which either accepts the
 * whole script or stops at the first bad line with a message naming file and line. Apply then
 * walks the list with a cursor that only moves forward, so it has to be called with rising frame
 * numbers and plays each action once. It leans on what Parse has checked: frames never decrease
 * and key names are known.
 */
#include "app/Script.h"

#include "app/ParseNumber.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app
{

namespace
{

// The virtual buttons the game reads; a misspelt one would silently press nothing.
bool IsButton(const std::string& name)
{
    // Case matters: "Jump" and "down" pass, "jump" and "Down" do not.
    return name == "Jump" || name == "Fire1" || name == "Fire2" || name == "down";
}

std::string Trim(const std::string& s)
{
    // Including \r lets files with Windows line endings parse like any other. For a blank string
    // both searches give npos, so testing `a` alone is enough.
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string{} : s.substr(a, b - a + 1);
}

} // namespace

std::optional<Script> Script::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) -> std::optional<Script>
    {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw))
    {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line
        // wherever it stands, so no argument can contain one.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
        {
            continue;
        }
        std::istringstream words(line);
        std::string frameText, verb, arg, extra;
        // Words missing from a short line stay empty and are caught further down. Arguments end at
        // white space, so a button object with a space in its name cannot be tapped.
        words >> frameText >> verb >> arg;
        if (words >> extra)
        {
            return fail("too many words in \"" + line + "\" (expected FRAME VERB ARG)");
        }
        ScriptAction a;
        a.line = lineNo;
        if (!ParseInteger(frameText, a.frame) || a.frame < 0)
        {
            return fail("\"" + frameText + "\" is not a frame number");
        }
        // Sorting them would hide a typo in a frame number; the file reads as it plays.
        if (!script.m_actions.empty() && a.frame < script.m_actions.back().frame)
        {
            return fail("frame " + std::to_string(a.frame) + " comes after frame " +
                        std::to_string(script.m_actions.back().frame) + "; lines must be in frame order");
        }
        if (verb.empty() || arg.empty())
        {
            return fail("expected FRAME VERB ARG, got \"" + line + "\"");
        }
        if (verb == "press" || verb == "release")
        {
            if (!IsButton(arg))
            {
                return fail("unknown button \"" + arg + "\" (known: Jump, Fire1, Fire2, down)");
            }
            a.verb = verb == "press" ? ScriptAction::Verb::Press : ScriptAction::Verb::Release;
            a.name = arg;
        }
        else if (verb == "axis")
        {
            size_t eq = arg.find('=');
            float v = 0.0f;
            // For "Horizontal=0.5" the '=' is at index 10, so the name is the first 10 characters
            // and the value text starts at 11. An '=' at index 0 means the name is missing.
            if (eq == std::string::npos || eq == 0 || !ParseFloat(arg.substr(eq + 1), v) || v < -1.0f ||
                v > 1.0f)
            {
                return fail("axis needs NAME=VALUE with VALUE in -1..1, got \"" + arg + "\"");
            }
            if (arg.substr(0, eq) != "Horizontal")
            {
                return fail("unknown axis \"" + arg.substr(0, eq) + "\" (known: Horizontal)");
            }
            a.verb = ScriptAction::Verb::Axis;
            a.name = arg.substr(0, eq);
            a.value = v;
        }
        else if (verb == "key")
        {
            // Apply dereferences the result of the same lookup without testing it, so an unknown
            // name must not get past this point.
            if (!engine::InputSystem::KeyFromName(arg))
            {
                return fail("unknown key \"" + arg +
                            "\" (known: Escape, Return, F11, Up, Down, Left, Right, Submit, Cancel)");
            }
            a.verb = ScriptAction::Verb::Key;
            a.name = arg;
        }
        else if (verb == "click")
        {
            size_t comma = arg.find(',');
            float x = 0.0f;
            float y = 0.0f;
            // "0.5,0.25" splits at the first comma into x = 0.5 and y = 0.25; both ends of the
            // range, 0 and 1, are allowed.
            if (comma == std::string::npos || !ParseFloat(arg.substr(0, comma), x) ||
                !ParseFloat(arg.substr(comma + 1), y) || x < 0.0f || x > 1.0f || y < 0.0f || y > 1.0f)
            {
                return fail("click needs X,Y with each in 0..1, got \"" + arg + "\"");
            }
            a.verb = ScriptAction::Verb::Click;
            a.point = {x, y};
        }
        else if (verb == "tap")
        {
            // Which buttons exist is only known once the run reaches that frame.
            a.verb = ScriptAction::Verb::Tap;
            a.name = arg;
        }
        else
        {
            return fail("unknown verb \"" + verb + "\" (known: press, release, axis, key, click, tap)");
        }
        script.m_actions.push_back(a);
    }
    return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error)
{
    std::error_code ec;
    // The error_code overload reports trouble in `ec` instead of throwing. A missing file does not
    // count as existing, so it falls through to the open below and gets that message. Folders are
    // turned away here because on some systems they open as a stream and fail only when read.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    {
        error = file.string() + ": not a script file (" +
                (std::filesystem::is_directory(status) ? "a folder" : "not a regular file") + ")";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in)
    {
        error = file.string() + ": cannot open the script";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`; Parse then gets an empty string and
    // returns a script with no actions.
    text << in.rdbuf();
    if (in.bad())
    {
        error = file.string() + ": cannot read the script";
        return std::nullopt;
    }
    return Parse(text.str(), file.string(), error);
}

void Script::Apply(long frame, engine::InputSystem& input)
{
    // Testing with <= also plays actions whose frame was passed over: if frames 3 and 5 are
    // applied, an action for 4 runs in the second call. Actions of one frame run in file order.
    while (m_next < m_actions.size() && m_actions[m_next].frame <= frame)
    {
        const ScriptAction& a = m_actions[m_next++];
        switch (a.verb)
        {
        case ScriptAction::Verb::Press:
            input.SetButton(a.name, true, engine::InputSource::Script);
            break;
        case ScriptAction::Verb::Release:
            input.SetButton(a.name, false, engine::InputSource::Script);
            break;
        case ScriptAction::Verb::Axis:
            input.SetAxis(a.name, a.value, engine::InputSource::Script);
            break;
        case ScriptAction::Verb::Key:
        {
            // Parse refused names that this lookup does not know, so there is a value to
            // dereference. Down and up both go in before the frame runs, so the key is not left
            // held.
            engine::KeyCode key = *engine::InputSystem::KeyFromName(a.name);
            input.SetKey(key, true);
            input.SetKey(key, false);
            break;
        }
        case ScriptAction::Verb::Click:
        {
            // Scripted fingers get ids of their own so they never meet a real one.
            int64_t id = 1000000 + m_clickId++;
            input.FingerDown(id, a.point);
            input.FingerUp(id);
            break;
        }
        case ScriptAction::Verb::Tap:
        {
            const engine::App* app = engine::App::TryInstance();
            const engine::UiSystem* ui = app != nullptr ? app->Get<engine::UiSystem>() : nullptr;
            // The button is looked up when the action is due, because the interface can change
            // during the run. A missing app, interface or button only logs a warning with the
            // script line, and the rest of the script still plays.
            const engine::Button* button = ui != nullptr ? ui->FindClickable(a.name) : nullptr;
            if (button == nullptr)
            {
                engine::Log::Warning("script line " + std::to_string(a.line) + ": tap " + a.name +
                                     ": no active, clickable button of that name");
                break;
            }
            // Shares its counter with Click, so a click followed by a tap uses ids 1000000 and
            // 1000001 and no two scripted touches have the same one.
            int64_t id = 1000000 + m_clickId++;
            input.FingerDown(id, engine::UiSystem::CentreOf(*button));
            input.FingerUp(id);
            break;
        }
        }
    }
}

} // namespace app
