#include "engine/prefs/PrefsStore.h"

#include "engine/prefs/PrefsCodec.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine
{

namespace
{

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::string buffer(16384, '\0');
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
    {
        return found->pw_dir;
    }
    return {};
}

std::string Quoted(const std::filesystem::path& path)
{
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + string + "'".
    std::string out;
    out.reserve(path.native().size() + 2);
    out += '\'';
    out += path.native();
    out += '\'';
    return out;
}

} // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : m_file(std::move(file)) {}

PrefsStore::Outcome PrefsStore::TryLoad(const std::filesystem::path& path, std::string& warning)
{
    const FileReadResult read = DurableFile::Read(path);
    if (read.status == FileReadResult::Status::Missing)
    {
        return Outcome::Missing;
    }
    if (read.status == FileReadResult::Status::Failed)
    {
        // Unreadable is not damaged: the file may be fine once the problem is fixed, so it stays put.
        warning = "Cannot read preferences file " + Quoted(path) + ": " + read.error;
        return Outcome::Refused;
    }

    PrefsParseResult parsed;
    if (read.tooLarge)
    {
        parsed.problem = "far larger than any preferences file";
    }
    else
    {
        parsed = PrefsCodec::Parse(read.text);
    }
    if (parsed.ok)
    {
        m_values.clear();
        for (auto& [key, value] : parsed.values)
        {
            m_values.emplace(key, value);
        }
        return Outcome::Loaded;
    }

    warning = "Preferences file " + Quoted(path) + " is damaged (" + parsed.problem + ")";
    std::string error;
    const std::filesystem::path aside = DurableFile::SetAside(path, error);
    warning += aside.empty() ? "; could not set it aside: " + error : "; set aside as " + Quoted(aside);
    return Outcome::Refused;
}

PrefsLoadReport PrefsStore::Load()
{
    PrefsLoadReport report;
    m_values.clear();
    m_dirty = false;
    m_liveIsGood = false;
    report.warnings = m_file.RemoveStrayTemporaries();

    std::string liveWarning;
    if (TryLoad(m_file.Live(), liveWarning) == Outcome::Loaded)
    {
        m_liveIsGood = true;
        return report;
    }
    std::string backupWarning;
    report.usedBackup = TryLoad(m_file.Backup(), backupWarning) == Outcome::Loaded;
    report.usedDefaults = !report.usedBackup;

    if (!liveWarning.empty())
    {
        report.warnings.push_back(liveWarning + (report.usedBackup
                                                     ? "; using the backup " + Quoted(m_file.Backup())
                                                     : "; starting from defaults"));
    }
    if (!backupWarning.empty())
    {
        report.warnings.push_back(backupWarning + "; starting from defaults");
    }
    return report;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void PrefsStore::SetInt(std::string_view key, int32_t value)
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
    {
        m_values.emplace(std::string(key), value);
        m_dirty = true;
    }
    else if (it->second != value)
    {
        it->second = value;
        m_dirty = true;
    }
}

void PrefsStore::DeleteAll()
{
    if (!m_values.empty())
    {
        m_values.clear();
        m_dirty = true;
    }
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

bool PrefsStore::Save(std::string* error)
{
    std::string text;
    std::string problem;
    bool saved = PrefsCodec::Format(Snapshot(), text, problem);
    if (saved)
    {
        saved = m_file.Replace(text, m_liveIsGood, problem);
        // After a failed replace the live name may hold nothing of ours; the backup stays untouched
        // until a save has put a known good file there.
        m_liveIsGood = saved;
    }
    if (!saved)
    {
        if (error != nullptr)
        {
            *error = problem;
        }
        return false;
    }
    m_dirty = false;
    return true;
}

std::filesystem::path PrefsStore::DefaultPath()
{
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    {
        data = xdg;
    }
    else
    {
        data = HomeFolder() / ".local" / "share";
    }
    return data / "emberblade" / "prefs.json";
}

std::map<std::string, int32_t> PrefsStore::Snapshot() const
{
    return {m_values.begin(), m_values.end()};
}

} // namespace engine
