#pragma once

#include "engine/core/App.h"
#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine
{

/// Keeps the preferences store in the frame: written at the end of every frame in which it changed,
/// and once more when the app shuts down.
class PrefsSystem : public AppSystem
{
public:
    /// With a file the store is loaded from it now (problems become one warning each in the log);
    /// without one the store lives in memory only.
    explicit PrefsSystem(std::optional<std::filesystem::path> file);

    PrefsStore& Store() { return m_store; }
    bool IsPersistent() const { return m_persistent; }
    /// Called after every save that reached the file, for a platform whose file system needs its own
    /// flush beyond fsync (the browser's, which lives in memory until written to IndexedDB).
    void SetOnSaved(std::function<void()> onSaved) { m_onSaved = std::move(onSaved); }

    void EndFrame(App&) override { Flush(); }
    void Shutdown(App&) override { Flush(); }

private:
    void Flush();
    PrefsStore m_store;
    bool m_persistent;
    std::string m_lastError;
    std::function<void()> m_onSaved;
};

/// Adds the preferences store to `app`.
PrefsSystem& InstallPrefs(App& app, std::optional<std::filesystem::path> file);

} // namespace engine
