/*
 * Loads the saved preferences when the system is constructed and writes them back through Flush,
 * which EndFrame and Shutdown call. The PlayerPrefs functions look up the installed system on
 * every call and work on its store, so InstallPrefs must have run before any of them. Their
 * changes stay in memory until the next flush.
 */
#include "engine/prefs/PrefsSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/PlayerPrefs.h"

#include <stdexcept>

namespace engine
{

PrefsSystem::PrefsSystem(std::optional<std::filesystem::path> file)
    : m_store(file.value_or(std::filesystem::path{})), m_persistent(file.has_value())
{
    if (!m_persistent)
    {
        return;
    }
    PrefsLoadReport report = m_store.Load();
    for (const std::string& warning : report.warnings)
    {
        Log::Warning(warning);
    }
}

void PrefsSystem::Flush(double now, bool last)
{
    // A memory-only store can be dirty too, but it was built with an empty path, so Save must not
    // be reached for it.
    if (!m_persistent || !m_store.IsDirty())
    {
        return;
    }
    // The last good file stays as it is meanwhile; retrying the same bytes every frame would only cost
    // a temporary file and an fsync each time.
    if (m_failing && !last && (m_store.Revision() == m_failedRevision || now - m_failedAt < kRetrySeconds))
    {
        // After a failure at 10.0 s, a change made at 12.0 s waits until 15.0 s; without a change
        // only the shutdown flush tries again.
        return;
    }
    ++m_attempts;
    std::string error;
    if (m_store.Save(&error))
    {
        if (m_failing)
        {
            Log::Info("preferences saved again to " + m_store.File().string());
        }
        m_failing = false;
        if (m_onSaved)
        {
            m_onSaved();
        }
        return;
    }
    if (!m_failing)
    {
        Log::Error("cannot save preferences to " + m_store.File().string() + ": " + error +
                   " (kept in memory; will try again when they change)");
    }
    m_failing = true;
    // The retry guard above compares against this revision to tell new values from those that just
    // failed.
    m_failedRevision = m_store.Revision();
    m_failedAt = now;
}

PrefsSystem& InstallPrefs(App& app, std::optional<std::filesystem::path> file)
{
    return app.AddSystem(std::make_unique<PrefsSystem>(std::move(file)));
}

namespace
{
PrefsStore& Current()
{
    PrefsSystem* s = App::Instance().Get<PrefsSystem>();
    if (s == nullptr)
    {
        throw std::logic_error("the preferences store is not installed");
    }
    return s->Store();
}
} // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue)
{
    return Current().GetInt(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value)
{
    Current().SetInt(key, value);
}

int32_t PlayerPrefs::AddInt(std::string_view key, int32_t delta)
{
    // A missing key counts as 0, so a first call with 5 stores and returns 5.
    const int32_t sum = SaturatingAdd(Current().GetInt(key, 0), delta);
    Current().SetInt(key, sum);
    return sum;
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteAll()
{
    Current().DeleteAll();
}

uint64_t PlayerPrefs::Revision()
{
    return Current().Revision();
}

} // namespace engine
