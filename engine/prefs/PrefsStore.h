#pragma once

#include "engine/prefs/DurableFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

/// Result of opening the store file.
struct PrefsLoadReport
{
    /// The live file was missing or damaged and the backup supplied the values.
    bool usedBackup = false;
    /// Neither file supplied values; the store starts empty, as on a fresh installation.
    bool usedDefaults = false;
    /// One line per damaged or unreadable file (naming it and where it was set aside) and per stray
    /// temporary that could not be removed; empty on a clean start. Meant for the engine log at warning
    /// level.
    std::vector<std::string> warnings;
};

/// The saved preferences: a map from text key to int32, read with a hash lookup and written to disk as
/// one JSON object ({"Coin": 120, "Level1,1": 1}) that survives a kill or power cut at any moment.
/// Main thread only.
class PrefsStore
{
public:
    /// file: the live JSON file, e.g. ~/.local/share/emberblade/prefs.json. Nothing touches disk here.
    explicit PrefsStore(std::filesystem::path file);

    /// Replaces the in-memory values with the saved ones. A live name that is a symbolic link is followed
    /// first, and from then on the store works beside the link's target (so the link keeps working).
    /// Removes temporaries left by a killed writer, then reads the live file; a damaged one (not JSON, not
    /// one object, a repeated key) is renamed to <file>.damaged-<UTC time>, never deleted, and the backup
    /// is tried the same way, else the store starts empty. A file with some values that are not int32
    /// keeps the others: it is set aside the same way, the dropped keys are named in one warning and the
    /// store is left dirty so the kept values are written back. Values restored from the backup leave the
    /// store dirty too (the first save puts them under the live name), and a backup that stands in for a
    /// missing live file is reported. Otherwise leaves the store clean (not dirty).
    PrefsLoadReport Load();

    /// Empty when `file` can hold a save (absent, or a regular file, also through links); otherwise why
    /// not. Checked before anything runs, so a device, FIFO, socket or folder is never read or renamed.
    static std::string CheckLocation(const std::filesystem::path& file);

    /// The value stored under `key`, or `defaultValue` when there is none. Does not allocate.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    /// Stores `value` under `key`; marks the store dirty only if that changes what a read returns.
    void SetInt(std::string_view key, int32_t value);
    /// Removes every key; marks the store dirty if there was any.
    void DeleteAll();
    /// True when `key` holds a value.
    bool HasKey(std::string_view key) const;
    /// True when the in-memory values differ from what was last loaded or saved.
    bool IsDirty() const { return m_dirty; }
    /// Counts the changes made in memory (SetInt or DeleteAll that changed something, or a load).
    uint64_t Revision() const { return m_revision; }

    /// Writes all values as the new live file, crash-safely: an exclusively created temporary (mode 0600)
    /// in the same folder, written whole and fsync'd; the previous good live file kept as <file>.bak by a
    /// hard link, so at every instant the live file or the backup is complete; then rename over the live
    /// name and fsync of the folder. Creates missing folders with mode 0700. On failure returns false,
    /// puts the reason in `error` (when given) and stays dirty so a later call retries; clears dirty on
    /// success.
    bool Save(std::string* error = nullptr);

    /// The live file's path as given to the constructor.
    const std::filesystem::path& File() const { return m_file.Live(); }
    /// $XDG_DATA_HOME/emberblade/prefs.json when that variable holds an absolute path, else
    /// $HOME/.local/share/emberblade/prefs.json (the home folder from the user database without $HOME).
    static std::filesystem::path DefaultPath();
    /// A sorted copy of all keys and values, for reports and tests.
    std::map<std::string, int32_t> Snapshot() const;

private:
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, int32_t, KeyHash, std::equal_to<>>;

    enum class Outcome
    {
        Loaded,
        Partial, ///< loaded without the values that were not int32; the file was set aside
        Missing,
        Refused,
    };
    Outcome TryLoad(const std::filesystem::path& path, std::string& warning);

    DurableFile m_file;
    ValueMap m_values;
    bool m_dirty = false;
    uint64_t m_revision = 0;
    // Only a live file known to be good may become the backup; an unread or damaged one must not
    // replace a good backup.
    bool m_liveIsGood = false;
};

} // namespace engine
