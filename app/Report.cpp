#include "app/Report.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace app
{

namespace
{
engine::Json PlayerPosition(engine::App& app)
{
    engine::GameObject* player = app.FindWithTag("Player");
    if (player == nullptr)
    {
        return nullptr;
    }
    engine::Vector3 p = player->GetTransform().GetPosition();
    return engine::Json{{"x", p.x}, {"y", p.y}};
}
} // namespace

engine::Json BuildReport(engine::App& app, long framesRun)
{
    engine::Json log = engine::Json::array();
    for (const engine::LogLine& line : engine::Log::Lines())
    {
        log.push_back({{"level", engine::Log::LevelName(line.level)}, {"text", line.text}});
    }
    engine::Json report;
    report["scene"] = app.GetActiveSceneIndex();
    report["frames"] = framesRun;
    report["timeScale"] = app.GetTime().timeScale;
    report["player"] = PlayerPosition(app);
    report["Helthval"] = nullptr;
    report["SpellCount"] = nullptr;
    report["ScoreText"] = nullptr;
    report["activePanels"] = engine::Json::array();
    report["log"] = log;
    return report;
}

engine::Json BuildTraceLine(engine::App& app)
{
    engine::Json line;
    line["frame"] = app.GetFrameCount();
    line["time"] = app.GetTime().time;
    engine::Json p = PlayerPosition(app);
    line["x"] = p.is_null() ? engine::Json(nullptr) : p["x"];
    line["y"] = p.is_null() ? engine::Json(nullptr) : p["y"];
    line["vx"] = nullptr;
    line["vy"] = nullptr;
    line["grounded"] = nullptr;
    line["Helthval"] = nullptr;
    line["SpellCount"] = nullptr;
    line["scene"] = app.GetActiveSceneIndex();
    return line;
}

} // namespace app
