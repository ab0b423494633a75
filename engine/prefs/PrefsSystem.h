#pragma once

#include "engine/core/App.h"
#include "engine/prefs/PrefsStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine
{

/// Keeps the preferences store in the frame: written at the end of every frame in which it changed,
/// and once more when the app shuts down. A save that fails (a read-only folder, a full disk) is logged
/// once, and tried again only when the values changed since and at least kRetrySeconds later, so a
/// broken disk costs neither frames nor log lines; the recovery is logged once too.
class PrefsSystem : public AppSystem
{
public:
    /// With a file the store is loaded from it now (problems become one warning each in the log);
    /// without one the store lives in memory only.
    explicit PrefsSystem(std::optional<std::filesystem::path> file);

    PrefsStore& Store() { return m_store; }
    bool IsPersistent() const { return m_persistent; }

    /// Seconds of the app's real time between attempts while saving fails.
    static constexpr double kRetrySeconds = 5.0;

    void EndFrame(App& app) override { Flush(app.GetTime().realTime, false); }
    void Shutdown(App& app) override { Flush(app.GetTime().realTime, true); }

    /// Saves attempted since start (successful or not), for tests and reports.
    uint64_t SaveAttempts() const { return m_attempts; }
    /// True while the last save attempt failed.
    bool IsFailing() const { return m_failing; }

private:
    void Flush(double now, bool last);
    PrefsStore m_store;
    bool m_persistent;
    bool m_failing = false;
    uint64_t m_failedRevision = 0;
    double m_failedAt = 0.0;
    uint64_t m_attempts = 0;
};

/// Adds the preferences store to `app`.
PrefsSystem& InstallPrefs(App& app, std::optional<std::filesystem::path> file);

} // namespace engine
