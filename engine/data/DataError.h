#pragma once

#include <stdexcept>
#include <string>

namespace engine
{

/// Bad game data: names the file, the object path (or layer/line) and the offending name, so the
/// designer can find it. The game refuses to run a scene that raised one.
class DataError : public std::runtime_error
{
public:
    DataError(const std::string& file, const std::string& where, const std::string& message)
        : std::runtime_error(Compose(file, where, message)), m_file(file), m_where(where)
    {
    }
    const std::string& File() const { return m_file; }
    const std::string& Where() const { return m_where; }

private:
    static std::string Compose(const std::string& file, const std::string& where, const std::string& message)
    {
        std::string out = file;
        if (!where.empty())
        {
            out += ": " + where;
        }
        return out + ": " + message;
    }
    std::string m_file;
    std::string m_where;
};

} // namespace engine
