/*
 * Builds the JSON that describes a run: one object at the end and one line per frame for the
 * trace. Both builders look up the object tagged "Player" once and hand it to small helpers, which
 * give null when the hero or the needed component is absent. Hit points, spell charges and coins
 * are static values of the game's classes, so the component is not read but only decides whether
 * the number is shown.
 */
#include "app/Report.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/pickups/CoinCollecting.h"
#include "game/player/CharacterController2D.h"
#include "game/player/Health.h"
#include "game/player/MagicPortion.h"

namespace app
{

namespace
{

// The callers take a null result to mean that no hero is in the scene.
engine::GameObject* Player(engine::App& app)
{
    return app.FindWithTag("Player");
}

// Null rather than zeros, so that a reader can tell a missing hero from one standing at the
// origin.
engine::Json PlayerPosition(engine::GameObject* player)
{
    if (player == nullptr)
    {
        return nullptr;
    }
    engine::Vector3 p = player->GetTransform().GetPosition();
    return engine::Json{{"x", p.x}, {"y", p.y}};
}

// Hit points are game-wide, but they only mean something while a hero with health is in the scene.
engine::Json HitPoints(engine::GameObject* player)
{
    if (player == nullptr || player->GetComponent<game::Health>() == nullptr)
    {
        return nullptr;
    }
    // A hero with no hit points left gives the number 0, which stays distinct from the null above.
    return game::Health::Helthval;
}

// The interface's top-level groups (HUD, panels) that are showing.
// Spell charges and coins are game-wide too; shown while the hero that owns them is in the scene.
engine::Json SpellCharges(engine::GameObject* player)
{
    if (player == nullptr || player->GetComponent<game::MagicPortion>() == nullptr)
    {
        return nullptr;
    }
    return game::MagicPortion::SpellCount;
}

// Follows the same rule as HitPoints, with CoinCollecting as the component that must be present.
engine::Json Coins(engine::GameObject* player)
{
    if (player == nullptr || player->GetComponent<game::CoinCollecting>() == nullptr)
    {
        return nullptr;
    }
    return game::CoinCollecting::ScoreText;
}

// Lists only direct children of an object with a Canvas, so a label or button deeper inside a
// panel does not appear. An object must be active together with its parents to count.
engine::Json ActivePanels(engine::App& app)
{
    engine::Json panels = engine::Json::array();
    // Names from the active scene come before those of the persistent one. They are not made
    // unique, so a name may occur twice.
    for (engine::Scene* scene : {&app.GetActiveScene(), &app.GetPersistentScene()})
    {
        for (engine::GameObject* o : scene->GetAllObjects())
        {
            engine::GameObject* parent = o->GetParent();
            if (parent != nullptr && parent->GetComponent<engine::Canvas>() != nullptr &&
                o->ActiveInHierarchy())
            {
                panels.push_back(o->GetName());
            }
        }
    }
    return panels;
}

engine::Json Buttons(engine::App& app)
{
    engine::Json names = engine::Json::array();
    // Without an interface system the list is empty, not null.
    if (const engine::UiSystem* ui = app.Get<engine::UiSystem>())
    {
        for (const engine::Button* button : ui->ClickableButtons())
        {
            names.push_back(button->GetGameObject().GetName());
        }
    }
    return names;
}

// Compares two snapshots by value. With {a: 1, b: 2} before and {b: 3, c: 4} after, the result is
// {b: 3, c: 4, a: null}. A key that was changed and then set back is not listed.
engine::Json PrefsChanged(engine::App& app, const std::map<std::string, int32_t>& before)
{
    engine::Json changed = engine::Json::object();
    engine::PrefsSystem* prefs = app.Get<engine::PrefsSystem>();
    if (prefs == nullptr)
    {
        return changed;
    }
    const std::map<std::string, int32_t> after = prefs->Store().Snapshot();
    for (const auto& [key, value] : after)
    {
        auto it = before.find(key);
        if (it == before.end() || it->second != value)
        {
            changed[key] = value;
        }
    }
    // The first loop walks the keys that exist now and so cannot notice a removed one; this second
    // pass finds those.
    for (const auto& [key, value] : before)
    {
        if (after.count(key) == 0)
        {
            changed[key] = nullptr;
        }
    }
    return changed;
}

} // namespace

// Against an empty prefsAtStart, which is the default, every stored key counts as changed.
engine::Json BuildReport(engine::App& app, long framesRun, const std::map<std::string, int32_t>& prefsAtStart)
{
    engine::Json log = engine::Json::array();
    for (const engine::LogLine& line : engine::Log::Lines())
    {
        log.push_back({{"level", engine::Log::LevelName(line.level)}, {"text", line.text}});
    }
    engine::GameObject* player = Player(app);
    engine::Json report;
    report["scene"] = app.GetActiveSceneIndex();
    report["sceneName"] = app.GetActiveScene().GetName();
    report["frames"] = framesRun;
    report["timeScale"] = app.GetTime().timeScale;
    report["player"] = PlayerPosition(player);
    report["Helthval"] = HitPoints(player);
    report["SpellCount"] = SpellCharges(player);
    report["ScoreText"] = Coins(player);
    report["activePanels"] = ActivePanels(app);
    report["buttons"] = Buttons(app);
    report["prefs_changed"] = PrefsChanged(app, prefsAtStart);
    report["log"] = log;
    return report;
}

// RunGame calls this after the frame has run, so the values are those at the end of the frame
// whose index is passed in.
engine::Json BuildTraceLine(engine::App& app, long frame)
{
    engine::GameObject* player = Player(app);
    engine::Json line;
    line["frame"] = frame;
    line["time"] = app.GetTime().time;
    // Set to null up front so that each line has the same keys, whatever the scene lacks.
    line["x"] = nullptr;
    line["y"] = nullptr;
    line["vx"] = nullptr;
    line["vy"] = nullptr;
    line["grounded"] = nullptr;
    if (player != nullptr)
    {
        engine::Vector3 p = player->GetTransform().GetPosition();
        line["x"] = p.x;
        line["y"] = p.y;
        // Velocity and the grounded flag are filled in independently: a hero without a Rigidbody2D
        // still reports its position, with vx and vy left null.
        if (auto* body = player->GetComponent<engine::Rigidbody2D>())
        {
            line["vx"] = body->GetVelocity().x;
            line["vy"] = body->GetVelocity().y;
        }
        if (auto* motor = player->GetComponent<game::CharacterController2D>())
        {
            line["grounded"] = motor->m_Grounded;
        }
    }
    line["Helthval"] = HitPoints(player);
    line["SpellCount"] = SpellCharges(player);
    line["scene"] = app.GetActiveSceneIndex();
    return line;
}

} // namespace app
