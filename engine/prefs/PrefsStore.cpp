/*
 * Holds integer preferences in memory and moves them to and from disk. Load must run before the
 * values mean anything: it settles the real path, clears stray temporaries, then tries the live
 * file and, failing that, the backup, through TryLoad. Reads and writes after that touch only
 * m_values, with m_dirty telling that the disk is behind and m_revision that a reader's copy may
 * be stale. Save formats a sorted snapshot and gives it to DurableFile, with m_liveIsGood deciding
 * whether the current file may replace the backup.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/prefs/PrefsCodec.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine
{

namespace
{

// HOME wins when set and not empty, otherwise the user's password entry; an empty path means that
// neither gave a folder.
std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return home;
    }
    passwd entry{};
    passwd* found = nullptr;
    std::string buffer(16384, '\0');
    // A user without an entry still returns 0, with `found` null, so both are tested. pw_dir
    // points into `buffer`, and the returned path copies it before the buffer goes.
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

// Fills m_values only for Loaded and Partial; Missing and Refused leave them alone, so Load can go
// on to the backup. Partial and damaged files are renamed aside, unreadable ones stay.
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
        if (parsed.dropped.empty())
        {
            return Outcome::Loaded;
        }
        warning = "Preferences file " + Quoted(path) + " has values that are not 32-bit integers; dropped ";
        bool first = true;
        for (const auto& [key, why] : parsed.dropped)
        {
            // Builds a list such as "a" (a string, not an integer), "b" (outside the 32-bit
            // range).
            warning += (first ? "\"" : ", \"") + key + "\" (" + why + ")";
            first = false;
        }
        warning += " and kept the other " + std::to_string(parsed.values.size());
        std::string error;
        // The next save writes only the kept values, so this copy is the one place where the
        // dropped ones survive.
        const std::filesystem::path aside = DurableFile::SetAside(path, error);
        warning += aside.empty() ? "; could not set the file aside: " + error
                                 : "; the original is set aside as " + Quoted(aside);
        return Outcome::Partial;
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
    // Stays false unless the live file loads in full. After a restore from the backup, the first
    // save therefore leaves that backup alone.
    m_liveIsGood = false;
    // Raised even when the same values come back, since the map was emptied in between.
    ++m_revision;
    // A link into a synced folder stays a link: the store writes beside its target from here on.
    const std::filesystem::path target = DurableFile::FollowLinks(m_file.Live());
    if (target != m_file.Live())
    {
        // Rebuilt as a whole, so the backup and temporary names follow the target too. Replacing
        // the link's own name would turn the link into a plain file.
        m_file = DurableFile(target);
    }
    report.warnings = m_file.RemoveStrayTemporaries();

    std::string liveWarning;
    const Outcome live = TryLoad(m_file.Live(), liveWarning);
    if (live == Outcome::Loaded || live == Outcome::Partial)
    {
        // A partial file has lost values, so it must not become the backup; it is marked dirty
        // instead, so the cleaned values get written.
        m_liveIsGood = live == Outcome::Loaded;
        m_dirty = live == Outcome::Partial;
        if (!liveWarning.empty())
        {
            report.warnings.push_back(liveWarning);
        }
        return report;
    }
    std::string backupWarning;
    // Reached when the live file is missing or refused. With both files missing, as on a first
    // start, the report says defaults and these reads add no warning.
    const Outcome backup = TryLoad(m_file.Backup(), backupWarning);
    report.usedBackup = backup == Outcome::Loaded || backup == Outcome::Partial;
    report.usedDefaults = !report.usedBackup;
    // Restored values go to the live name at the first save, so the next start reads them from there.
    m_dirty = report.usedBackup;
    if (live == Outcome::Missing && report.usedBackup)
    {
        report.warnings.push_back("Preferences file " + Quoted(m_file.Live()) +
                                  " is missing; restored from the backup " + Quoted(m_file.Backup()) +
                                  " (to start afresh, delete both)");
    }

    if (!liveWarning.empty())
    {
        report.warnings.push_back(liveWarning + (report.usedBackup
                                                     ? "; using the backup " + Quoted(m_file.Backup())
                                                     : "; starting from defaults"));
    }
    if (!backupWarning.empty())
    {
        report.warnings.push_back(backupWarning + (report.usedBackup ? "" : "; starting from defaults"));
    }
    return report;
}

std::string PrefsStore::CheckLocation(const std::filesystem::path& file)
{
    return DurableFile::NotARegularFile(file);
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void PrefsStore::SetInt(std::string_view key, int32_t value)
{
    // Setting the value already stored changes neither flag nor revision, so repeated writes of 5
    // over 5 cost no save and no re-reading.
    const auto it = m_values.find(key);
    if (it == m_values.end())
    {
        m_values.emplace(std::string(key), value);
        m_dirty = true;
        ++m_revision;
    }
    else if (it->second != value)
    {
        it->second = value;
        m_dirty = true;
        ++m_revision;
    }
}

void PrefsStore::DeleteAll()
{
    // Clearing an empty store is no change. Otherwise the next save writes an empty object rather
    // than deleting the file.
    if (!m_values.empty())
    {
        m_values.clear();
        m_dirty = true;
        ++m_revision;
    }
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

// Writes whether or not m_dirty is set; the caller decides when. `error` may be null.
bool PrefsStore::Save(std::string* error)
{
    std::string text;
    std::string problem;
    // A key that is not valid UTF-8 fails here, before the disk is touched, and m_liveIsGood keeps
    // its value.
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
        // m_dirty stays set, so the values still count as unsaved and a later call can try again.
        return false;
    }
    m_dirty = false;
    return true;
}

std::filesystem::path PrefsStore::DefaultPath()
{
    std::filesystem::path data;
    // A relative value is ignored, as it would depend on the working folder. With HOME at
    // "/home/u" the fallback is "/home/u/.local/share".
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

// Copies the values into the ordered map that PrefsCodec::Format takes.
std::map<std::string, int32_t> PrefsStore::Snapshot() const
{
    return {m_values.begin(), m_values.end()};
}

} // namespace engine
