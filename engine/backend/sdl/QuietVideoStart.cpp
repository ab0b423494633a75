#include "engine/backend/sdl/QuietVideoStart.h"

#include <cstdlib>

namespace engine
{

QuietVideoStart::QuietVideoStart()
{
    const std::pair<const char*, const char*> quiet[] = {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                                                         {"XCOMPOSEFILE", "/dev/null"}};
    for (const auto& [name, value] : quiet)
    {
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
