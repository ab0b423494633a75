// SDL's video start-up is kept from desktop services the game never uses, without leaving a trace in the
// environment that programs started later (the browser) inherit, and without overriding what was set.
#include "engine/backend/sdl/QuietVideoStart.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    // A session whose bus is nowhere to be found, whatever machine runs this.
    unsetenv("XDG_RUNTIME_DIR");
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

// A desktop session whose bus is found at its usual place rather than through the environment: SDL reaches
// it there to keep the screen saver off while the game plays, so it must not be closed off.
TEST(QuietVideoStart, LeavesTheBusOpenWhereTheSessionsOwnSocketIsFound)
{
    const std::optional<std::string> runtimeBefore = Env("XDG_RUNTIME_DIR");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quiet-video-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path socketPath = dir / "bus";
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    struct Case
    {
        const char* label;
        std::filesystem::path runtimeDir;
        std::optional<std::string> during;
    };
    const Case cases[] = {{"the session's socket is there", dir, std::nullopt},
                          {"no socket in the runtime folder", dir / "none", "disabled:"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", c.runtimeDir.c_str(), 1);
        {
            const QuietVideoStart quiet;
            EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), c.during);
        }
        EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    }

    close(listening);
    std::filesystem::remove_all(dir);
    if (runtimeBefore)
    {
        setenv("XDG_RUNTIME_DIR", runtimeBefore->c_str(), 1);
    }
    else
    {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

} // namespace
} // namespace backendtest
