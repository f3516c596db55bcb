// Encoding small pictures with SDL_image into base64 text, and decoding them again.
#include "platform/PictureCodec.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstring>

namespace Cubiclove {
namespace {

// A character's position is its six-bit value; Base64Decode builds its reverse table from this
// same string.
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A stored thumbnail is far below this; anything bigger is not one.
constexpr std::size_t MaxTextBytes = 2u << 20;
constexpr int MaxSide = 1024;

// Collects what SDL_image writes.
struct Sink {
    std::string bytes;
};

Sint64 SinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.size());
}
// Reports failure to SDL: the sink can only be appended to.
Sint64 SinkSeek(SDL_RWops*, Sint64, int) {
    return -1;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// SDL expects the number of objects written, not bytes, so the count goes back although size *
// count bytes were added.
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.append(static_cast<const char*>(data), size * count);
    return count;
}
// Frees the SDL_RWops alone. The Sink belongs to the caller, who reads its bytes after the close.
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The stream keeps a pointer to the sink, which must live until the stream is closed.
SDL_RWops* SinkOps(Sink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    return rw;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes make 24 bits, cut into four six-bit indexes: "Man" is 0x4D616E, giving 19, 22,
    // 5, 46, or "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16 |
                                std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += Alphabet[v >> 6 & 63];
        out += Alphabet[v & 63];
    }
    // One or two bytes are left over; the missing bits are zero and '=' fills the group: "M" gives
    // "TQ==", "Ma" gives "TWE=".
    if (i < bytes.size()) {
        std::uint32_t v = std::uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
        if (i + 1 < bytes.size()) v |= std::uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64Decode(std::string_view text, std::string& bytes) {
    static const std::array<signed char, 256> values = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        for (int k = 0; k < 64; ++k) t[static_cast<unsigned char>(Alphabet[k])] = static_cast<signed char>(k);
        return t;
    }();
    // Refused before bytes is cleared, whereas a bad character further on leaves the part decoded
    // so far. Use bytes only after a true result.
    if (text.size() % 4 != 0) return false;
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the last group; elsewhere '=' has the
            // table value -1 and is refused.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Nothing but '=' may follow a '=', so "TQ=x" fails.
            if (pad > 0) return false;
            v[k] = values[static_cast<unsigned char>(c)];
            if (v[k] < 0) return false;
        }
        const std::uint32_t n = static_cast<std::uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        bytes += static_cast<char>(n >> 16 & 0xFF);
        // Each '=' drops one byte from the end: "TQ==" gives 0x4D0000, of which only 0x4D, "M", is
        // kept.
        if (pad < 2) bytes += static_cast<char>(n >> 8 & 0xFF);
        if (pad < 1) bytes += static_cast<char>(n & 0xFF);
    }
    return true;
}

std::string EncodePictureText(const SmallPicture& picture, int quality) {
    // The buffer must match the size exactly, since SDL reads height rows of width * 4 bytes from
    // it unchecked.
    if (picture.width <= 0 || picture.height <= 0 || picture.width > MaxSide || picture.height > MaxSide ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
        return {};
    // The surface uses the picture's own memory without copying it, so the pixels must stay in
    // place until SDL_FreeSurface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32, picture.width * 4,
        picture.xrgb ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    Sink sink;
    bool ok = false;
    // The argument 1 makes SDL_image close the stream, which frees it through SinkClose.
    if (SDL_RWops* rw = SinkOps(sink))
        ok = IMG_SaveJPG_RW(surface, rw, 1, quality) == 0 && !sink.bytes.empty();
    if (!ok) {
        // A failed JPEG may have left bytes behind; they must not end up in front of the PNG.
        sink.bytes.clear();
        if (SDL_RWops* rw = SinkOps(sink)) ok = IMG_SavePNG_RW(surface, rw, 1) == 0 && !sink.bytes.empty();
    }
    SDL_FreeSurface(surface);
    return ok ? Base64Encode(sink.bytes) : std::string();
}

std::shared_ptr<Picture> DecodePictureText(std::string_view text) {
    // The length limit comes first, so an oversized text costs no decoding, and the byte count
    // below fits an int.
    if (text.empty() || text.size() > MaxTextBytes) return nullptr;
    std::string bytes;
    if (!Base64Decode(text, bytes) || bytes.size() < 8) return nullptr;
    // The stream reads straight from bytes, which must outlive the load; IMG_Load_RW closes the
    // stream itself.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MaxSide || loaded->h > MaxSide) {
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the loaded one is freed whether or not that
    // worked.
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->name = "thumbnail";
    picture->width = rgba->w;
    picture->height = rgba->h;
    picture->pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may exceed width * 4, while the picture's rows
    // are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            picture->pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    picture->readable = true;
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace Cubiclove
