#pragma once

#include "engine/services/AdSettings.h"

#include <filesystem>
#include <optional>

namespace engine
{

class App;
class Assets;
class ComponentRegistry;
struct ProjectSettings;

/// What the engine needs to know to set an app up.
struct EngineOptions
{
    std::filesystem::path assetsRoot;               ///< the assets/ folder
    std::optional<std::filesystem::path> prefsFile; ///< the save file; none = keep preferences in memory only
    AdMode adMode = AdMode::Ready;                  ///< how the built-in advertising service behaves
};

/// Owns the engine's shared data (project settings, assets, component registry) for one app.
class EngineServices;

/// Installs every engine system into `app` in frame order (input, physics, animation, audio, drawing,
/// advertising, preferences), loads the project and advertising settings, provides the system browser and
/// registers the engine's component types and asset loaders. Game code registers its own components
/// afterwards through the registry.
ComponentRegistry& InstallEngine(App& app, const EngineOptions& options);

} // namespace engine
