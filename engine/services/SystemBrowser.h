#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Opens web addresses in the system's browser by starting the opener program directly (no shell, so
/// nothing in the address can become a command). Only http:// and https:// addresses without spaces
/// or control characters are opened; everything else, and an opener that cannot be started, is one log
/// line and nothing happens. A browser that does not launch (headless runs) only logs the address.
class SystemBrowser
{
public:
    struct Def
    {
        /// Start the opener at all; off in headless runs and tests.
        bool launch = false;
        /// The program to start, found on PATH when it has no slash.
        std::string opener = "xdg-open";
    };

    SystemBrowser() = default;
    explicit SystemBrowser(Def def) : m_def(std::move(def)) {}

    /// True for the addresses Open accepts.
    static bool IsOpenable(std::string_view url);

    /// Opens `url` as described above; true when the opener was started. Finished openers are reaped
    /// on the next call; a browser still running when the game ends is left alone.
    bool Open(const std::string& url);

    ~SystemBrowser();
    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;

private:
    void Reap(bool wait);

    Def m_def;
    std::vector<int> m_children;
};

} // namespace engine
