/*
 * Reads whole files and replaces them through a temporary file and a rename, so that a reader
 * finds either the old bytes or the new ones. Replace is the centre: it writes and flushes a
 * temporary, lets KeepLiveAsBackup save the current file under the backup name, renames the
 * temporary into place and flushes the folder. That order must hold, since each step relies on the
 * one before being complete. Read, SetAside and FollowLinks are static and work on any path, while
 * RemoveStrayTemporaries clears what an interrupted Replace left, recognising it by the name
 * prefix both share.
 */
#include "engine/prefs/DurableFile.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine
{

namespace
{

// 16,777,216 bytes. A file of exactly this size is still read whole; beyond it Read stops after
// the chunk that crossed the limit, so the text is at most 8,192 bytes longer.
constexpr size_t kMaxFileBytes = 16u << 20;

// Takes the errno value as an argument, so a caller that must clean up first can save it before
// another call changes it.
std::string Failure(std::string_view what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " '" + path.string() + "': " + std::generic_category().message(error);
}

// write() may take fewer bytes than offered: if it takes 4,096 of 10,000, the next round offers
// the remaining 5,904. On false, errno still holds the reason, which Replace reports.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// std::filesystem::create_directories would use 0777 less the umask; the data folder is private.
bool MakeFolders(const std::filesystem::path& folder, std::string& error)
{
    std::filesystem::path prefix;
    // Goes from the root down, so each parent exists before its child: "/a/b" checks "/", "/a" and
    // then "/a/b". Folders that already exist keep their mode.
    for (const auto& part : folder.lexically_normal())
    {
        prefix /= part;
        // A trailing slash yields an empty last part.
        if (part.empty())
        {
            continue;
        }
        struct stat info
        {
        };
        if (::stat(prefix.c_str(), &info) == 0)
        {
            if (!S_ISDIR(info.st_mode))
            {
                error = Failure("cannot create folder", prefix, ENOTDIR);
                return false;
            }
            continue;
        }
        if (errno != ENOENT)
        {
            error = Failure("cannot create folder", prefix, errno);
            return false;
        }
        // EEXIST is accepted because another process may have made the folder since the stat
        // above.
        if (::mkdir(prefix.c_str(), 0700) == 0)
        {
            // A strict umask would otherwise leave the new folder without write permission for its owner.
            ::chmod(prefix.c_str(), 0700);
        }
        else if (errno != EEXIST)
        {
            error = Failure("cannot create folder", prefix, errno);
            return false;
        }
    }
    return true;
}

// A rename changes the folder, not the file, so flushing the file alone would not make its new
// name survive a power cut.
bool SyncFolder(const std::filesystem::path& folder, std::string& error)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        error = Failure("cannot open folder", folder, errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    const int syncError = errno;
    ::close(fd);
    if (!synced)
    {
        error = Failure("cannot flush folder", folder, syncError);
    }
    return synced;
}

// Errors that mean this file cannot be given a second name here, by lack of support, permission or
// link count. KeepLiveAsBackup then moves the file instead; any other error except a taken name or
// a missing file fails the save.
bool LinkUnsupported(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV || error == EMLINK;
}

} // namespace

// The backup name and the prefix are built from m_live, not from the moved-from parameter, which
// works because m_live is declared first. "prefs.json" gives "prefs.json.bak" and
// "prefs.json.tmp-".
DurableFile::DurableFile(std::filesystem::path live)
    : m_live(std::move(live)), m_backup(m_live.string() + ".bak"),
      m_temporaryPrefix(m_live.filename().string() + ".tmp-")
{
}

// A bare file name has no parent, and an empty path could not be opened or listed, so "." stands
// in.
std::filesystem::path DurableFile::Folder() const
{
    return m_live.has_parent_path() ? m_live.parent_path() : std::filesystem::path(".");
}

// Gives names such as "prefs.json.tmp-4321-0", then "-1". The counter moves on even when a name
// turns out to be taken, which is what lets the retry loops make progress. Staying in the live
// file's folder keeps the later rename within one file system.
std::filesystem::path DurableFile::NextTemporaryName()
{
    return Folder() /
           (m_temporaryPrefix + std::to_string(::getpid()) + "-" + std::to_string(m_temporaryCounter++));
}

std::string DurableFile::NotARegularFile(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    // stat() follows links, so a link to a regular file passes. A failing stat also gives an empty
    // answer; the caller's own open then reports the reason.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
    {
        return "";
    }
    const char* kind = S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                       : S_ISFIFO(info.st_mode)                         ? "a FIFO"
                       : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                        : "not a regular file";
    return "'" + path.string() + "' is " + kind + ", not a file a save can live in";
}

std::filesystem::path DurableFile::FollowLinks(const std::filesystem::path& path)
{
    std::filesystem::path at = path;
    // As many hops as the system itself follows before it calls a chain a loop.
    for (int hop = 0; hop < 40; ++hop)
    {
        std::error_code ec;
        // A path that does not exist is no symlink either, so a dangling chain ends at the missing
        // target.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)))
        {
            break;
        }
        std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec)
        {
            break;
        }
        // A relative target counts from the link's own folder: "/a/p.json" pointing to
        // "sync/p.json" gives "/a/sync/p.json".
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at.lexically_normal();
}

FileReadResult DurableFile::Read(const std::filesystem::path& path)
{
    // Starts as Missing, which is what the early return for an absent file relies on.
    FileReadResult result;
    // A socket cannot even be opened; say what it is rather than what open() thinks of it.
    if (const std::string notRegular = NotARegularFile(path); !notRegular.empty())
    {
        result.status = FileReadResult::Status::Failed;
        result.error = notRegular;
        return result;
    }
    // Non-blocking, so that a FIFO put there meanwhile returns at once; the check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        // ENOTDIR means that a parent in the path is a plain file, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR)
        {
            return result;
        }
        result.status = FileReadResult::Status::Failed;
        result.error = Failure("cannot open", path, errno);
        return result;
    }
    struct stat info
    {
    };
    // Checks the descriptor that will be read; the path may have come to name something else since
    // the first check.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        result.status = FileReadResult::Status::Failed;
        result.error = "'" + path.string() + "' is not a regular file";
        return result;
    }
    char buffer[8192];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            result.status = FileReadResult::Status::Failed;
            result.error = Failure("cannot read", path, errno);
            break;
        }
        if (got == 0)
        {
            result.status = FileReadResult::Status::Ok;
            break;
        }
        result.text.append(buffer, static_cast<size_t>(got));
        if (result.text.size() > kMaxFileBytes)
        {
            // Ok, not Failed: the bytes were readable, so callers treat the file as damaged
            // content and set it aside.
            result.status = FileReadResult::Status::Ok;
            result.tooLarge = true;
            break;
        }
    }
    ::close(fd);
    return result;
}

std::vector<std::string> DurableFile::RemoveStrayTemporaries() const
{
    std::vector<std::string> problems;
    std::error_code ec;
    std::filesystem::directory_iterator it(Folder(), ec);
    if (ec)
    {
        if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        {
            problems.push_back("cannot list folder '" + Folder().string() + "': " + ec.message());
        }
        return problems;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        // Matches whatever process id follows the prefix, because the writer that left the file
        // was normally another process.
        if (name.compare(0, m_temporaryPrefix.size(), m_temporaryPrefix) != 0)
        {
            continue;
        }
        // A file that has already gone is no problem to report.
        if (::unlink(it->path().c_str()) != 0 && errno != ENOENT)
        {
            problems.push_back(Failure("cannot remove stray temporary file", it->path(), errno));
        }
    }
    return problems;
}

std::filesystem::path DurableFile::SetAside(const std::filesystem::path& path, std::string& error)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);

    // The UTC stamp has second resolution, so two files set aside within one second need the
    // counter below: the plain name first, then "-1" up to "-999".
    const std::string base = path.string() + ".damaged-" + stamp;
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        std::filesystem::path aside = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        struct stat info
        {
        };
        // rename() would silently replace an earlier file of that name, hence the look first.
        // lstat() also counts a dangling link as taken.
        if (::lstat(aside.c_str(), &info) == 0)
        {
            continue;
        }
        if (::rename(path.c_str(), aside.c_str()) != 0)
        {
            error = Failure("cannot rename", path, errno);
            return {};
        }
        return aside;
    }
    error = Failure("no free name to set aside", path, EEXIST);
    return {};
}

// Returns true when the backup is in place or there was no live file to keep; false makes Replace
// give up before it touches the live name. In the usual case the live file stays under its own
// name throughout.
bool DurableFile::KeepLiveAsBackup(std::string& error)
{
    // Link to a temporary name first and rename that over the backup, so that an existing backup is
    // replaced in one step and is never missing while the live file is about to be replaced.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::filesystem::path staged = NextTemporaryName();
        if (::link(m_live.c_str(), staged.c_str()) == 0)
        {
            const bool renamed = ::rename(staged.c_str(), m_backup.c_str()) == 0;
            // Saved because the unlink below may change errno.
            const int renameError = errno;
            ::unlink(staged.c_str()); // left behind when the backup already was this very file
            if (!renamed)
            {
                error = Failure("cannot rename", staged, renameError);
            }
            return renamed;
        }
        // Name taken; the next round draws a new one from the counter.
        if (errno == EEXIST)
        {
            continue;
        }
        if (errno == ENOENT)
        {
            return true; // no live file any more, so nothing to keep
        }
        if (LinkUnsupported(errno))
        {
            // Without hard links the live file itself moves; until the new one arrives the backup is the
            // complete file, which is what the loader falls back to.
            if (::rename(m_live.c_str(), m_backup.c_str()) != 0 && errno != ENOENT)
            {
                error = Failure("cannot rename", m_live, errno);
                return false;
            }
            return true;
        }
        error = Failure("cannot link", m_live, errno);
        return false;
    }
    error = Failure("no free temporary name beside", m_live, EEXIST);
    return false;
}

// Every failure up to the last rename leaves the live name untouched, except where
// KeepLiveAsBackup had to move the file; the backup then holds it.
bool DurableFile::Replace(std::string_view bytes, bool liveIsGood, std::string& error)
{
    // A rename over a device or a FIFO would replace it (as root even /dev/null) with our file.
    struct stat info
    {
    };
    if (::stat(m_live.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        error = "'" + m_live.string() + "' is not a regular file; the save is not written there";
        return false;
    }
    if (!MakeFolders(Folder(), error))
    {
        return false;
    }

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temporary = NextTemporaryName();
        // O_EXCL refuses an existing name, so nothing already there is opened or cut short. Only
        // EEXIST is worth another name; other errors would repeat.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
        {
            break;
        }
    }
    if (fd < 0)
    {
        error = Failure("cannot create", temporary, errno);
        return false;
    }

    // Used once the descriptor is closed. Callers build the reason before the call, so errno is
    // read before unlink() can change it.
    auto abandon = [&](std::string reason)
    {
        ::unlink(temporary.c_str());
        error = std::move(reason);
        return false;
    };

    // The umask may only remove bits, and a umask of 0277 would leave the file unwritable for its owner.
    if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
    {
        const int writeError = errno;
        ::close(fd);
        return abandon(Failure("cannot write", temporary, writeError));
    }
    // Some file systems report a failed write only at close, so the result counts.
    if (::close(fd) != 0)
    {
        return abandon(Failure("cannot close", temporary, errno));
    }
    std::string backupError;
    // Comes after the new bytes are safely flushed: a full disk then fails the save before either
    // the backup or the live file has changed.
    if (liveIsGood && !KeepLiveAsBackup(backupError))
    {
        return abandon(backupError);
    }
    if (::rename(temporary.c_str(), m_live.c_str()) != 0)
    {
        return abandon(Failure("cannot rename", temporary, errno));
    }
    // False here means that the new file already has the live name, but the rename may not survive
    // a power cut.
    return SyncFolder(Folder(), error);
}

} // namespace engine
