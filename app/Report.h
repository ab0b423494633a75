#pragma once

#include "engine/data/Json.h"

namespace engine
{
class App;
}

namespace app
{

/// The end-of-run summary printed by --report: scene, frames, time scale, the hero's state, the active
/// panels and the log lines of the run. Absent things are null.
engine::Json BuildReport(engine::App& app, long framesRun);

/// One line of --trace for the frame of index `frame` (0 = the first frame run, as scripts count): game time,
/// the hero's position, velocity, grounded flag, hit points, spell charges and scene index.
engine::Json BuildTraceLine(engine::App& app, long frame);

} // namespace app
