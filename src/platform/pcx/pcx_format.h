#pragma once
// The PCX file header's fixed offsets and values, shared by reader and writer.
#include <cstddef>
#include <cstdint>

namespace qvn::pcx {

inline constexpr size_t HeaderSize = 128;
inline constexpr uint8_t Manufacturer = 0x0A;
inline constexpr uint8_t Version = 5;      // "3.0 with palette": the one we write
inline constexpr uint8_t VersionNoPalette = 3;
inline constexpr uint8_t EncodingRle = 1;
inline constexpr uint8_t EncodingNone = 0;
inline constexpr uint8_t RunMarker = 0xC0; // top two bits set: a run, count in the low six
inline constexpr uint8_t MaxRun = 0x3F;
inline constexpr uint8_t PaletteMarker = 0x0C; // before the trailing 256-colour palette
inline constexpr size_t TrailingPaletteSize = 1 + 256 * 3;

inline constexpr size_t OffManufacturer = 0, OffVersion = 1, OffEncoding = 2, OffBitsPerPixel = 3;
inline constexpr size_t OffXMin = 4, OffYMin = 6, OffXMax = 8, OffYMax = 10, OffHDpi = 12, OffVDpi = 14;
inline constexpr size_t OffPalette16 = 16, OffPlanes = 65, OffBytesPerLine = 66, OffPaletteInfo = 68;
inline constexpr size_t OffScreenWidth = 70, OffScreenHeight = 72;

inline uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void writeU16(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

} // namespace qvn::pcx
