#pragma once

namespace engine
{
class App;
}

namespace game
{

/// Registers the scene-flow and menu components (title, main menu, level select, pause, revive) and the
/// level-select records.
void RegisterMenuComponents(engine::App& app);

} // namespace game
