#pragma once

namespace engine
{
class App;
}

namespace game
{

/// Registers every game component type and animation state hook with the app's engine services.
void RegisterGameComponents(engine::App& app);

} // namespace game
