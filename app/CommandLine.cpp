#include "app/CommandLine.h"

#include "app/ParseNumber.h"
#include "engine/backend/sdl/RendererChoice.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app
{

std::string Usage()
{
    return "usage: emberblade [--scene N|FILE.json] [--headless] [--frames N] [--dt SECONDS] [--script "
           "FILE]\n"
           "                  [--prefs PATH] [--seed N] [--screenshot FILE.png|.bmp] [--trace FILE]\n"
           "                  [--report] [--ads ready|never|fail|skip] [--renderer auto|gpu|software]\n"
           "                  [--overview FILE.png]\n"
           "       emberblade --check FILE...\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    Options o;
    auto fail = [&](const std::string& message) -> std::optional<Options>
    {
        error = message;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        auto value = [&](std::string& out)
        {
            if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0 && args[i + 1].size() > 2))
            {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
        {
            o.headless = true;
        }
        else if (a == "--report")
        {
            o.report = true;
        }
        else if (a == "--help" || a == "-h")
        {
            o.help = true;
        }
        else if (a == "--scene")
        {
            int n = 0;
            if (!value(v) || v.empty())
            {
                return fail("--scene needs a scene index or a scene file");
            }
            // Anything that is not a whole number names a scene file (galleries outside the build order).
            if (ParseInteger(v, n))
            {
                o.scene = n;
                o.sceneFile.reset();
            }
            else
            {
                o.sceneFile = v;
                o.scene.reset();
            }
        }
        else if (a == "--frames")
        {
            long n = 0;
            if (!value(v) || !ParseInteger(v, n) || n < 0)
            {
                return fail("--frames needs a whole number of frames (0 or more), got \"" + v + "\"");
            }
            o.frames = n;
        }
        else if (a == "--dt")
        {
            float s = 0.0f;
            if (!value(v) || !ParseFloat(v, s) || !(s > 0.0f) || s > 1.0f)
            {
                return fail("--dt needs a frame time in seconds above 0 and at most 1, got \"" + v + "\"");
            }
            o.dt = s;
        }
        else if (a == "--seed")
        {
            uint64_t n = 0;
            if (!value(v) || !ParseInteger(v, n))
            {
                return fail("--seed needs a whole number, got \"" + v + "\"");
            }
            o.seed = n;
        }
        else if (a == "--script" || a == "--prefs" || a == "--screenshot" || a == "--trace")
        {
            if (!value(v) || v.empty())
            {
                return fail(a + " needs a file path");
            }
            if (a == "--script")
            {
                o.script = v;
            }
            else if (a == "--prefs")
            {
                o.prefs = v;
            }
            else if (a == "--trace")
            {
                o.trace = v;
            }
            else
            {
                std::string ext = std::filesystem::path(v).extension().string();
                if (ext != ".png" && ext != ".bmp")
                {
                    return fail("--screenshot needs a file ending in .png or .bmp, got \"" + v + "\"");
                }
                o.screenshot = v;
            }
        }
        else if (a == "--overview")
        {
            if (!value(v) || std::filesystem::path(v).extension() != ".png")
            {
                return fail("--overview needs a file ending in .png, got \"" + v + "\"");
            }
            o.overview = v;
        }
        else if (a == "--ads")
        {
            if (!value(v) || (v != "ready" && v != "never" && v != "fail" && v != "skip"))
            {
                return fail("--ads needs one of ready, never, fail, skip, got \"" + v + "\"");
            }
            o.ads = v;
        }
        else if (a == "--renderer")
        {
            if (!value(v) || !engine::ParseRendererMode(v))
            {
                return fail("--renderer needs one of auto, gpu, software, got \"" + v + "\"");
            }
            o.renderer = v;
        }
        else if (a == "--check")
        {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
            {
                o.check.emplace_back(args[++i]);
            }
            if (o.check.empty())
            {
                return fail("--check needs at least one file");
            }
        }
        else
        {
            return fail("unknown argument \"" + a + "\"");
        }
    }
    return o;
}

} // namespace app
