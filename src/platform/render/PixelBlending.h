#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/scene/Geometry.h"

// Arithmetic on premultiplied RGBA pixels held in 32 bits (the bytes R, G, B, A as they lie in
// memory), two channels at a time: R and B in the even lanes, G and A in the odd ones.
namespace platform::pixels {

using Pixel = std::uint32_t;

constexpr Pixel kEvenLanes = 0x00FF00FF;
constexpr int kAlphaShift = std::endian::native == std::endian::little ? 24 : 0;

inline Pixel load(const std::uint8_t* p) {
    Pixel v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store(std::uint8_t* p, Pixel v) {
    std::memcpy(p, &v, 4);
}

inline std::uint32_t alphaOf(Pixel p) {
    return (p >> kAlphaShift) & 0xFF;
}

// Every channel times f / 255 (f from 0 to 255), within 1: f / 255 is taken as g / 256 with
// g = f + f / 128, which keeps 0 and 255 exact.
inline Pixel scaled(Pixel p, std::uint32_t f) {
    const std::uint32_t g = f + (f >> 7);
    const std::uint32_t even = (((p & kEvenLanes) * g + 0x00800080) >> 8) & kEvenLanes;
    const std::uint32_t odd = (((p >> 8) & kEvenLanes) * g + 0x00800080) & ~kEvenLanes;
    return even | odd;
}

// From a to b by w / 256 (w from 0 to 256).
inline Pixel mixed(Pixel a, Pixel b, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t even = (((a & kEvenLanes) * v + (b & kEvenLanes) * w) >> 8) & kEvenLanes;
    const std::uint32_t odd =
        (((a >> 8) & kEvenLanes) * v + ((b >> 8) & kEvenLanes) * w) & ~kEvenLanes;
    return even | odd;
}

// The source over what is there: the blend almost everything is drawn with. With premultiplied
// colours (no channel above its alpha) the sum stays within 255 in every channel; an opaque
// source replaces what is there and a transparent one leaves it, exactly.
inline Pixel over(Pixel destination, Pixel source) {
    return source + scaled(destination, 255 - alphaOf(source));
}

inline std::uint8_t channel(Pixel p, int index) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &p, 4);
    return bytes[index];
}

inline Pixel fromChannels(int r, int g, int b, int a) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
    Pixel p;
    std::memcpy(&p, bytes, 4);
    return p;
}

// x / 255, rounded, for x from 0 to 255 * 255 * 2.
inline int div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline int factor(BlendFactor f, int sourceAlpha, int destinationAlpha) {
    switch (f) {
        case BlendFactor::Zero:
            return 0;
        case BlendFactor::One:
            return 255;
        case BlendFactor::SrcAlpha:
            return sourceAlpha;
        case BlendFactor::OneMinusSrcAlpha:
            return 255 - sourceAlpha;
        case BlendFactor::DstAlpha:
            return destinationAlpha;
        case BlendFactor::OneMinusDstAlpha:
            return 255 - destinationAlpha;
    }
    return 0;
}

// Any pair of blend factors, channel by channel.
inline Pixel blended(Pixel destination, Pixel source, const BlendFunc& blend) {
    const int sa = static_cast<int>(alphaOf(source));
    const int da = static_cast<int>(alphaOf(destination));
    const int fs = factor(blend.source, sa, da);
    const int fd = factor(blend.destination, sa, da);
    int out[4];
    for (int c = 0; c < 4; ++c) {
        out[c] = std::min(255, div255(channel(source, c) * fs + channel(destination, c) * fd));
    }
    return fromChannels(out[0], out[1], out[2], out[3]);
}

inline bool isOver(const BlendFunc& blend) {
    return blend.source == BlendFactor::One && blend.destination == BlendFactor::OneMinusSrcAlpha;
}

}  // namespace platform::pixels
