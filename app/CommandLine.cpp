/*
 * Turns the argument list into an Options value with the help of one table of flags, which the
 * parser and the help text both walk. Each entry carries a small function that tests a value and
 * stores it; an entry without one takes a list of files, which the parser gathers itself.
 * Arguments are taken from left to right, and the first problem ends the parse with no options and
 * one line in error. The functions write their error text before testing the value, so the parser
 * has to clear it after each success.
 */
#include "app/CommandLine.h"

#include "app/ParseNumber.h"
#include "engine/backend/sdl/RendererChoice.h"

#include <set>
#include <sstream>

namespace app
{

namespace
{

/// One flag of the command line: its name, what follows it ("" for a switch), a line for --help, and
/// how it changes the options (false with `error` set when the value is bad). Add a flag here and it is
/// parsed, refused when repeated, and listed by --help.
struct Flag
{
    const char* name;
    // Text that is not empty makes the parser take the next argument as the value; the help shows
    // the same text after the name.
    const char* argument;
    const char* help;
    // Null marks a flag that takes a list of files. A function for a flag with an argument must
    // refuse the empty string and set error before it returns, as the parser relies on both when
    // the value is missing.
    bool (*apply)(Options& o, const std::string& value, std::string& error);
};

// Stores the value unless it is empty and says whether it did. It has no access to the error text,
// so callers set that beforehand.
bool Path(std::optional<std::filesystem::path>& out, const std::string& value)
{
    if (value.empty())
    {
        return false;
    }
    out = value;
    return true;
}

// The order here is the order of the help. The lambdas capture nothing, which is what lets them
// convert to the plain function pointer in Flag.
const Flag kFlags[] = {
    {"--scene", "N|FILE.json",
     "start in scene N of the build order (0 title, 1 menu, 2 level select, 3.. levels), or run a scene file",
     [](Options& o, const std::string& v, std::string& e)
     {
         e = "--scene needs a scene index or a scene file";
         if (v.empty())
         {
             return false;
         }
         // Anything that is not a whole number names a scene file (galleries outside the build order).
         int n = 0;
         // "7" becomes a scene index, while "7.json" and a number too large for int become file
         // names. "-1" is a whole number, so it passes here and is refused by the range test in
         // RunGame.
         if (ParseInteger(v, n))
         {
             o.scene = n;
         }
         else
         {
             o.sceneFile = v;
         }
         return true;
     }},
    {"--headless", "", "run without a window or sound device (stops after 600 frames unless --frames)",
     [](Options& o, const std::string&, std::string&)
     {
         // The assignment yields true, which serves as the success result as well.
         return o.headless = true;
     }},
    {"--frames", "N", "stop after N frames",
     [](Options& o, const std::string& v, std::string& e)
     {
         long n = 0;
         e = "--frames needs a whole number of frames (0 or more), got \"" + v + "\"";
         // The comma expression stores the number and yields true, but is reached only when both
         // tests pass. "0" is stored; "-1" parses, fails the range test and leaves o.frames unset.
         return ParseInteger(v, n) && n >= 0 && (o.frames = n, true);
     }},
    {"--dt", "SECONDS", "a fixed frame time (above 0, at most 1) instead of the measured one",
     [](Options& o, const std::string& v, std::string& e)
     {
         float s = 0.0f;
         e = "--dt needs a frame time in seconds above 0 and at most 1, got \"" + v + "\"";
         // The lower bound is open and the upper one closed: "0" is refused and "1" accepted.
         return ParseFloat(v, s) && s > 0.0f && s <= 1.0f && (o.dt = s, true);
     }},
    {"--script", "FILE", "play input from FILE, one \"FRAME VERB ARG\" a line (see below)",
     [](Options& o, const std::string& v, std::string& e)
     {
         e = "--script needs a file path";
         return Path(o.script, v);
     }},
    {"--prefs", "PATH", "keep the save in PATH instead of $XDG_DATA_HOME/emberblade/prefs.json",
     [](Options& o, const std::string& v, std::string& e)
     {
         e = "--prefs needs a file path";
         return Path(o.prefs, v);
     }},
    {"--seed", "N", "make the random numbers repeatable",
     [](Options& o, const std::string& v, std::string& e)
     {
         uint64_t n = 0;
         e = "--seed needs a whole number, got \"" + v + "\"";
         // The target type is unsigned, for which from_chars takes no minus sign, so "-1" is
         // refused instead of wrapping to a huge seed.
         return ParseInteger(v, n) && (o.seed = n, true);
     }},
    {"--screenshot", "FILE", "save the last frame as FILE (.png or .bmp), with or without a display",
     [](Options& o, const std::string& v, std::string& e)
     {
         const std::string ext = std::filesystem::path(v).extension().string();
         e = "--screenshot needs a file ending in .png or .bmp, got \"" + v + "\"";
         // The comparison is case-sensitive, so shot.PNG is refused.
         return (ext == ".png" || ext == ".bmp") && Path(o.screenshot, v);
     }},
    {"--trace", "FILE", "write one JSON line per frame (time, the hero's state, scene) to FILE",
     [](Options& o, const std::string& v, std::string& e)
     {
         e = "--trace needs a file path";
         return Path(o.trace, v);
     }},
    {"--report", "", "print one JSON object at the end: scene, frames, the hero, panels, log lines",
     [](Options& o, const std::string&, std::string&)
     {
         return o.report = true;
     }},
    {"--overview", "FILE.png", "draw the level's whole map with its objects and markers, for designers",
     [](Options& o, const std::string& v, std::string& e)
     {
         e = "--overview needs a file ending in .png, got \"" + v + "\"";
         return std::filesystem::path(v).extension() == ".png" && Path(o.overview, v);
     }},
    {"--renderer", "auto|gpu|software", "how the window draws (auto: the graphics card where it can)",
     [](Options& o, const std::string& v, std::string& e)
     {
         e = "--renderer needs one of auto, gpu, software, got \"" + v + "\"";
         // The mode is parsed here only to test it; the text is stored, and RunGame parses it
         // again when it opens the window.
         return engine::ParseRendererMode(v) && (o.renderer = v, true);
     }},
    {"--ads", "ready|never|fail|skip", "how the built-in advertising service behaves",
     [](Options& o, const std::string& v, std::string& e)
     {
         e = "--ads needs one of ready, never, fail, skip, got \"" + v + "\"";
         return (v == "ready" || v == "never" || v == "fail" || v == "skip") && (o.ads = v, true);
     }},
    {"--check", "FILE...",
     "validate data files (scenes, prefabs, maps, tilesets, sprite sheets, "
     "controllers, sounds, settings, level-select records) without running them",
     nullptr},
    {"--help", "", "print this help",
     [](Options& o, const std::string&, std::string&)
     {
         return o.help = true;
     }},
};

// "-h" yields the --help entry itself, so the parser sees one name for both spellings and "-h
// --help" counts as a repeat.
const Flag* Find(const std::string& name)
{
    for (const Flag& f : kFlags)
    {
        if (name == f.name || (name == "-h" && std::string(f.name) == "--help"))
        {
            return &f;
        }
    }
    return nullptr;
}

// Looks for the dashes at position 0 only. "-2" is not a flag, so "--frames -2" reaches the number
// test and gets its message instead of being taken for a missing value. A bare "--" is not a flag
// either.
bool IsFlag(const std::string& arg)
{
    return arg.rfind("--", 0) == 0 && arg.size() > 2;
}

} // namespace

std::string Usage()
{
    std::ostringstream out;
    out << "usage: emberblade [FLAG...]\n"
           "       emberblade --check FILE...\n\nflags:\n";
    for (const Flag& f : kFlags)
    {
        std::string head = std::string(f.name) + (*f.argument ? std::string(" ") + f.argument : "");
        // Pads the first column to 28 characters: "--dt SECONDS" has 12 and gets 16 spaces. A head
        // of 28 or more gets a single space, and the size test also keeps the unsigned subtraction
        // from wrapping.
        out << "  " << head << std::string(head.size() < 28 ? 28 - head.size() : 1, ' ') << f.help << "\n";
    }
    out << "\nscript lines (--script FILE): FRAME VERB ARG, frame 0 first, in frame order; blank lines and\n"
           "# comments allowed. Verbs:\n"
           "  press NAME        a virtual button goes down in that frame and stays held\n"
           "  release NAME      it goes up\n"
           "  axis NAME=VALUE   an axis takes VALUE (-1..1) from that frame on\n"
           "  key NAME          a direct key goes down and up in that frame\n"
           "  click X,Y         a tap at a screen point (0..1 each, y down), as a finger would\n"
           "  tap NAME          a tap at the centre of the active, clickable button named NAME\n"
           "virtual buttons: Jump, Fire1 (sword), Fire2 (spell), down (drop through a platform)\n"
           "axes: Horizontal (-1 left .. 1 right)\n"
           "direct keys: Escape (pause / back), Return, F11 (full screen)\n"
           "\nnumbers are plain decimals (5, -2, 0.25, 1e-3): no spaces, '+', hexadecimal, inf or nan.\n"
           "exit status: 0 done, 1 the run failed (an output could not be written), 2 bad arguments or "
           "data.\n";
    return out.str();
}

// The first element is already looked up as a flag, so args must not include the program's name.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const Flag* flag = Find(a);
        if (flag == nullptr)
        {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
        // The last of two values silently winning hides a mistake in a script or a shell alias.
        if (!seen.insert(flag->name).second)
        {
            error = std::string(flag->name) + " is given more than once";
            return std::nullopt;
        }
        if (flag->apply == nullptr) // --check: every argument up to the next flag
        {
            // Leaves i on the last file taken, so the loop's own ++i lands on the next flag. With
            // "--check a.json b.json --seed 1", i goes from 0 to 2 and the parse resumes at 3.
            while (i + 1 < args.size() && !IsFlag(args[i + 1]))
            {
                o.check.emplace_back(args[++i]);
            }
            if (o.check.empty())
            {
                error = "--check needs at least one file";
                return std::nullopt;
            }
            // Moves on before the code below, which would call the null apply.
            continue;
        }
        std::string value;
        if (*flag->argument)
        {
            if (i + 1 >= args.size() || IsFlag(args[i + 1]))
            {
                // Called only for the error text it sets; the result is ignored. This covers both
                // a flag at the end of the line and one followed by another flag, as in "--script
                // --report".
                flag->apply(o, "", error);
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!flag->apply(o, value, error))
        {
            return std::nullopt;
        }
        // Removes the text that apply wrote in advance, so that a successful parse does not hand
        // back a stale message.
        error.clear();
    }
    return o;
}

} // namespace app
