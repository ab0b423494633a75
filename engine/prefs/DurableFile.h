#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// What reading a whole file gave.
struct FileReadResult
{
    enum class Status
    {
        Ok,
        Missing,
        Failed,
    };
    Status status = Status::Missing;
    /// The file's bytes when `Ok`.
    std::string text;
    /// The system's reason when `Failed`.
    std::string error;
    /// True when the file was far larger than any preferences file; `text` then holds only its start.
    bool tooLarge = false;
};

/// A file that is only ever replaced whole, with a backup of its previous version beside it, such that
/// a kill or power cut at any instant leaves the live file or the backup complete. The backup is the live
/// name plus ".bak"; temporaries are the live name plus ".tmp-" and a unique suffix, in the same folder.
class DurableFile
{
public:
    /// Nothing touches disk here.
    explicit DurableFile(std::filesystem::path live);

    const std::filesystem::path& Live() const { return m_live; }
    const std::filesystem::path& Backup() const { return m_backup; }

    /// Reads the whole file at `path`; a missing file or folder is `Missing`, not `Failed`. Anything but a
    /// regular file (a device, a FIFO, a socket, a folder) is `Failed` without a byte read from it, so
    /// nothing blocks on a FIFO or takes a device for a damaged save.
    static FileReadResult Read(const std::filesystem::path& path);

    /// Empty when `path` is absent or a regular file (also through symbolic links); otherwise why it
    /// can never be a save (a device, a FIFO, a socket, a folder).
    static std::string NotARegularFile(const std::filesystem::path& path);

    /// `path` with every symbolic link of its last part followed (a link to a link too); `path` itself
    /// when it is no link. A dangling link gives the path it points to.
    static std::filesystem::path FollowLinks(const std::filesystem::path& path);

    /// Deletes temporaries that a writer killed mid-replace left in the folder. Returns one line for each
    /// that could not be deleted (none when the folder does not exist).
    std::vector<std::string> RemoveStrayTemporaries() const;

    /// Renames `path` to `path.damaged-<UTC time>` (with a counter if that name is taken) so a person can
    /// still look at it. Returns the new name, or empty with the reason in `error`.
    static std::filesystem::path SetAside(const std::filesystem::path& path, std::string& error);

    /// Makes `bytes` the live file: a fresh temporary (exclusive create, mode 0600) is written whole and
    /// fsync'd, the current live file becomes the backup when `liveIsGood` (a bad or unknown one must not
    /// replace a good backup), the temporary is renamed over the live name and the folder is fsync'd.
    /// The live file is never opened for writing. Creates missing folders with mode 0700. On failure
    /// returns false with a reason in `error` and leaves no temporary behind; a live name that is not a
    /// regular file is never replaced.
    bool Replace(std::string_view bytes, bool liveIsGood, std::string& error);

private:
    std::filesystem::path Folder() const;
    std::filesystem::path NextTemporaryName();
    bool KeepLiveAsBackup(std::string& error);

    std::filesystem::path m_live;
    std::filesystem::path m_backup;
    std::string m_temporaryPrefix;
    uint64_t m_temporaryCounter = 0;
};

} // namespace engine
