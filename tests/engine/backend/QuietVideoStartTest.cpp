// SDL's video start-up is kept from desktop services the game never uses, without leaving a trace in the
// environment that programs started later (the browser) inherit, and without overriding what was set.
#include "engine/backend/sdl/QuietVideoStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace engine;

namespace backendtest
{
namespace
{

std::optional<std::string> Env(const char* name)
{
    const char* v = std::getenv(name);
    return v == nullptr ? std::nullopt : std::optional<std::string>(v);
}

TEST(QuietVideoStart, SteersOnlyWhatTheEnvironmentLeavesOpenAndPutsItBack)
{
    struct Case
    {
        const char* name;
        const char* given; ///< null: unset
        const char* during;
    };
    const Case cases[] = {
        {"DBUS_SESSION_BUS_ADDRESS", nullptr, "disabled:"},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
        {"XCOMPOSEFILE", nullptr, "/dev/null"},
        {"XCOMPOSEFILE", "/home/me/.XCompose", "/home/me/.XCompose"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " given " + (c.given ? c.given : "(unset)"));
        if (c.given != nullptr)
        {
            setenv(c.name, c.given, 1);
        }
        else
        {
            unsetenv(c.name);
        }
        {
            const QuietVideoStart quiet;
            EXPECT_EQ(Env(c.name), std::optional<std::string>(c.during));
        }
        EXPECT_EQ(Env(c.name), c.given ? std::optional<std::string>(c.given) : std::nullopt);
        unsetenv(c.name);
    }
}

} // namespace
} // namespace backendtest
