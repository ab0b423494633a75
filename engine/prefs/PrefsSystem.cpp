#include "engine/prefs/PrefsSystem.h"

#include "engine/core/Log.h"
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

void PrefsSystem::Flush()
{
    if (!m_persistent || !m_store.IsDirty())
    {
        return;
    }
    std::string error;
    if (m_store.Save(&error))
    {
        m_lastError.clear();
        if (m_onSaved)
        {
            m_onSaved();
        }
        return;
    }
    // Retried every frame; say it once until it changes, so a full disk does not flood the log.
    if (error != m_lastError)
    {
        Log::Error("cannot save preferences to " + m_store.File().string() + ": " + error);
        m_lastError = error;
    }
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

bool PlayerPrefs::HasKey(std::string_view key)
{
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteAll()
{
    Current().DeleteAll();
}

} // namespace engine
