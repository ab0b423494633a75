#pragma once

#include <string>
#include <vector>

namespace engine
{

/// Keeps SDL's video start-up from two desktop services the game never uses, for as long as it lives.
/// Each is steered through the environment only where the environment says nothing about it, and the
/// environment is as it was again once this goes:
///
/// - without a session bus (no DBUS_SESSION_BUS_ADDRESS, and no socket of the user's at
///   $XDG_RUNTIME_DIR/bus), libdbus would start a program to launch one, just for SDL to look for a text
///   input method and a screen saver that a bus of its own making never has: the address is "disabled:"
///   instead. A session's own socket is left to be found: through it SDL keeps the screen saver off;
/// - X's input method reads the locale's whole table of composed characters (thousands of lines) when
///   it opens, for text typed with dead keys; the game reads keys and never takes typed text, so the
///   table is empty (XCOMPOSEFILE=/dev/null).
///
/// Together they are about a fifth of the time to the first picture under a virtual display.
class QuietVideoStart
{
public:
    QuietVideoStart();
    ~QuietVideoStart();
    QuietVideoStart(const QuietVideoStart&) = delete;
    QuietVideoStart& operator=(const QuietVideoStart&) = delete;

private:
    std::vector<std::string> m_set; ///< the variables set here, unset again at the end
};

} // namespace engine
