#include "engine/backend/sdl/QuietVideoStart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine
{

namespace
{

// Where libdbus finds a session's bus when the environment names none: the user's own socket in the
// runtime folder. Reaching it starts nothing, and SDL asks the bus to keep the screen saver off.
bool SessionBusSocketExists()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
    {
        return false;
    }
    struct stat info
    {
    };
    const std::string socketPath = std::string(runtime) + "/bus";
    return stat(socketPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

} // namespace

QuietVideoStart::QuietVideoStart()
{
    const std::pair<const char*, const char*> quiet[] = {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                                                         {"XCOMPOSEFILE", "/dev/null"}};
    for (const auto& [name, value] : quiet)
    {
        if (std::string(name) == "DBUS_SESSION_BUS_ADDRESS" && SessionBusSocketExists())
        {
            continue;
        }
        if (std::getenv(name) == nullptr && setenv(name, value, 0) == 0)
        {
            m_set.emplace_back(name);
        }
    }
}

QuietVideoStart::~QuietVideoStart()
{
    for (const std::string& name : m_set)
    {
        unsetenv(name.c_str());
    }
}

} // namespace engine
