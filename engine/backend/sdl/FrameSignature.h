#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine
{

/// A running 64-bit hash of everything that decides a frame's pixels. A window whose next frame has the
/// same signature as the one on screen need not draw it again, so an idle screen costs next to nothing.
class FrameSignature
{
public:
    void Reset() { m_hash = kSeed; }
    uint64_t Value() const { return m_hash; }

    void Add(uint64_t v)
    {
        m_hash ^= v + 0x9e3779b97f4a7c15ull + (m_hash << 6) + (m_hash >> 2);
        m_hash *= 0x100000001b3ull;
    }
    void Add(const void* p) { Add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void Add(bool b) { Add(uint64_t(b)); }
    void Add(int v) { Add(uint64_t(uint32_t(v))); }
    void Add(float v)
    {
        // memcpy rather than std::bit_cast: the browser build's standard library has no bit_cast.
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(uint64_t(bits));
    }
    void Add(Vector2 v)
    {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c)
    {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(std::string_view s)
    {
        Add(uint64_t(std::hash<std::string_view>{}(s)));
        Add(uint64_t(s.size()));
    }

private:
    static constexpr uint64_t kSeed = 0xcbf29ce484222325ull;
    uint64_t m_hash = kSeed;
};

} // namespace engine
