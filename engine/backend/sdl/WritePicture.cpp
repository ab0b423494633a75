/*
 * Encodes a surface as PNG or BMP into a growing byte vector, then writes that vector to disk. The
 * encoder sees an SDL_RWops whose callbacks reach the vector through data1, so `encoded` has to
 * outlive `rw`. The file is opened only after encoding has succeeded, so a failed encode leaves an
 * existing file as it was.
 */
#include "engine/backend/sdl/WritePicture.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace engine
{

namespace
{

// The picture is encoded into memory and then written with every write and the close checked: SDL's
// file writer does not report a full disk, and a run would end "successfully" with an empty file.
struct MemoryFile
{
    std::vector<uint8_t> bytes;
    size_t at = 0;
};

MemoryFile& Of(SDL_RWops* rw)
{
    return *static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 MemorySize(SDL_RWops* rw)
{
    return Sint64(Of(rw).bytes.size());
}

// Refuses positions before the start; one past the end is accepted, and MemoryWrite fills the gap
// with zeros.
Sint64 MemorySeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    MemoryFile& f = Of(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Sint64(f.at)
                                                : Sint64(f.bytes.size());
    if (base + offset < 0)
    {
        return -1;
    }
    f.at = size_t(base + offset);
    return Sint64(f.at);
}

size_t MemoryRead(SDL_RWops*, void*, size_t, size_t)
{
    return 0;
}

size_t MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    MemoryFile& f = Of(rw);
    const size_t n = size * count;
    // Grows only past the end, so an encoder can go back and patch a header: with 10 bytes and
    // `at` 4, writing 3 replaces bytes 4 to 6 and the size stays 10.
    if (f.bytes.size() < f.at + n)
    {
        f.bytes.resize(f.at + n);
    }
    std::memcpy(f.bytes.data() + f.at, data, n);
    f.at += n;
    return count;
}

int MemoryClose(SDL_RWops*)
{
    return 0;
}

} // namespace

bool WritePicture(SDL_Surface* surface, const std::filesystem::path& file, bool png, std::string& error)
{
    MemoryFile encoded;
    std::unique_ptr<SDL_RWops, void (*)(SDL_RWops*)> rw(SDL_AllocRW(), SDL_FreeRW);
    if (!rw)
    {
        error = "cannot encode the picture " + file.string() + ": " + SDL_GetError();
        return false;
    }
    rw->size = MemorySize;
    rw->seek = MemorySeek;
    rw->read = MemoryRead;
    rw->write = MemoryWrite;
    rw->close = MemoryClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &encoded;
    // The final 0 tells the encoder not to close `rw`, which the unique_ptr frees.
    const int rc = png ? IMG_SavePNG_RW(surface, rw.get(), 0) : SDL_SaveBMP_RW(surface, rw.get(), 0);
    if (rc != 0 || encoded.bytes.empty())
    {
        error = "cannot encode the picture " + file.string() + ": " + SDL_GetError();
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.bytes.data()), std::streamsize(encoded.bytes.size()));
    // Buffered bytes may only reach the file here, so the stream is tested after it.
    out.close();
    if (!out)
    {
        error = "cannot write the picture " + file.string() + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

} // namespace engine
