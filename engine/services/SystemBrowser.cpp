/*
 * Checks an address, starts the opener as a child process and keeps its process id until it has
 * been collected. Open first collects finished children, then validates, then spawns without
 * waiting for the opener to end. A true result means only that the process started, not that a
 * page appeared.
 */
#include "engine/services/SystemBrowser.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine
{

bool SystemBrowser::IsOpenable(std::string_view url)
{
    std::string_view rest;
    if (url.starts_with("https://"))
    {
        rest = url.substr(8);
    }
    else if (url.starts_with("http://"))
    {
        rest = url.substr(7);
    }
    else
    {
        return false;
    }
    if (rest.empty() || rest.front() == '/')
    {
        return false; // no host
    }
    // Read as unsigned so that UTF-8 bytes above 0x7f pass; as negative chars they would fail the
    // `<= 0x20` test.
    for (unsigned char c : url)
    {
        // Spaces and control characters never belong in an address, and a program reading its
        // arguments may split or act on them.
        if (c <= 0x20 || c == 0x7f)
        {
            return false;
        }
    }
    return true;
}

bool SystemBrowser::Open(const std::string& url)
{
    Reap(false);
    if (!IsOpenable(url))
    {
        Log::Warning("Browser: refusing to open \"" + url + "\" (only http:// and https:// addresses)");
        return false;
    }
    if (!m_def.launch)
    {
        Log::Info("Browser: would open " + url);
        return false;
    }
    // argv needs writable char pointers, hence the local copies.
    std::string program = m_def.opener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int rc = m_def.opener.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)
                 : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // The spawn calls return the error number themselves, so errno is not consulted.
    if (rc != 0)
    {
        Log::Warning("Browser: cannot start " + m_def.opener + ": " + std::strerror(rc));
        return false;
    }
    m_children.push_back(int(pid));
    Log::Info("Browser: opening " + url);
    return true;
}

void SystemBrowser::Reap(bool wait)
{
    std::erase_if(m_children,
                  [wait](int pid)
                  {
                      int status = 0;
                      pid_t r = waitpid(pid_t(pid), &status, wait ? 0 : WNOHANG);
                      // With WNOHANG, 0 means still running, so that id is kept.
                      return r != 0; // reaped, or no longer our child
                  });
}

SystemBrowser::~SystemBrowser()
{
    Reap(false);
}

} // namespace engine
