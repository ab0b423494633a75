#pragma once

#include "engine/data/Json.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine
{
class App;
}

namespace app
{

/// The end-of-run summary printed by --report: scene, frames, time scale, the hero's state, the active
/// panels, the buttons a finger could click, the saved keys that differ from `prefsAtStart` (a removed
/// key as null) and the log lines of the run. Absent things are null.
engine::Json BuildReport(engine::App& app, long framesRun,
                         const std::map<std::string, int32_t>& prefsAtStart = {});

/// One line of --trace for the frame of index `frame` (0 = the first frame run, as scripts count): game time,
/// the hero's position, velocity, grounded flag, hit points, spell charges and scene index.
engine::Json BuildTraceLine(engine::App& app, long frame);

} // namespace app
