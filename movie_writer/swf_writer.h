#pragma once
// Movie files assembled in code: for tests, fuzz seeds, benchmarks and the
// demo movies.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes bit fields most significant bit first, as movie records are packed.
class cBitWriter {
public:
    void Bits(uint32_t value, unsigned count)
    {
        for (unsigned i = count; i > 0; --i) {
            if (Used == 0)
                Bytes.push_back(0);
            if ((value >> (i - 1)) & 1)
                Bytes.back() |= static_cast<uint8_t>(0x80 >> Used);
            Used = (Used + 1) % 8;
        }
    }
    void Align() { Used = 0; }
    void U8(uint8_t value)
    {
        Align();
        Bytes.push_back(value);
    }
    void U16(uint16_t value)
    {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value)
    {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }

    std::string Bytes;

private:
    unsigned Used = 0;
};

// A tag with its short or long header.
inline std::string Tag(uint16_t code, const std::string& data, bool longHeader = false)
{
    cBitWriter writer;
    if (longHeader || data.size() >= 0x3F) {
        writer.U16(static_cast<uint16_t>(code << 6 | 0x3F));
        writer.U32(static_cast<uint32_t>(data.size()));
    } else {
        writer.U16(static_cast<uint16_t>(code << 6 | data.size()));
    }
    return writer.Bytes + data;
}

// A tag written with a long header (Tag with longHeader), taken apart:
// its code and its data.
inline uint16_t TagCode(const std::string& tag)
{
    return static_cast<uint16_t>((static_cast<uint8_t>(tag[0]) | static_cast<uint8_t>(tag[1]) << 8) >> 6);
}

inline std::string LongTagData(const std::string& tag)
{
    return tag.substr(6);
}

// Bytes packed as a zlib stream.
inline std::string Deflated(const std::string& bytes)
{
    uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    packed.resize(packedSize);
    return packed;
}

struct sTestMovie {
    uint8_t Version = 6;
    int32_t Width = 400 * 20, Height = 300 * 20;  // twips
    uint16_t FrameRate = 12 << 8;
    uint16_t FrameCount = 1;
    std::string Tags;  // the tag stream, End included by the caller or not
    bool Compressed = false;
};

inline std::string MovieFile(const sTestMovie& movie)
{
    cBitWriter body;
    const unsigned bits = 16;
    body.Bits(bits, 5);
    body.Bits(0, bits);
    body.Bits(static_cast<uint32_t>(movie.Width), bits);
    body.Bits(0, bits);
    body.Bits(static_cast<uint32_t>(movie.Height), bits);
    body.U16(movie.FrameRate);
    body.U16(movie.FrameCount);
    std::string content = body.Bytes + movie.Tags;

    cBitWriter header;
    header.U8(movie.Compressed ? 'C' : 'F');
    header.U8('W');
    header.U8('S');
    header.U8(movie.Version);
    header.U32(static_cast<uint32_t>(content.size() + 8));
    if (!movie.Compressed)
        return header.Bytes + content;
    return header.Bytes + Deflated(content);
}

// Display tags.
struct sTestPlace {
    uint16_t Depth;
    int CharacterId = -1;  // -1: none
    bool Move = false;
    bool HasMatrix = false;
    int32_t X = 0, Y = 0;  // translation in twips
    std::string Name = "";
};

inline std::string PlaceObject2(const sTestPlace& place)
{
    cBitWriter writer;
    uint8_t flags = (place.Move ? 0x01 : 0) | (place.CharacterId >= 0 ? 0x02 : 0) | (place.HasMatrix ? 0x04 : 0) |
                    (place.Name.empty() ? 0 : 0x20);
    writer.U8(flags);
    writer.U16(place.Depth);
    if (place.CharacterId >= 0)
        writer.U16(static_cast<uint16_t>(place.CharacterId));
    if (place.HasMatrix) {
        writer.Bits(0, 1);  // no scale
        writer.Bits(0, 1);  // no rotation
        writer.Bits(20, 5);
        writer.Bits(static_cast<uint32_t>(place.X), 20);
        writer.Bits(static_cast<uint32_t>(place.Y), 20);
        writer.Align();
    }
    std::string bytes = writer.Bytes;
    if (!place.Name.empty())
        bytes += place.Name + std::string(1, '\0');
    return Tag(26, bytes);
}

inline std::string RemoveObject2(uint16_t depth)
{
    return Tag(28, std::string{static_cast<char>(depth & 0xFF), static_cast<char>(depth >> 8)});
}

inline std::string ShowFrame()
{
    return Tag(1, "");
}

inline std::string FrameLabel(const std::string& label)
{
    return Tag(43, label + std::string(1, '\0'));
}

inline std::string DoAction(const std::string& actions)
{
    return Tag(12, actions);
}

// Actions that run once, before the rest of their frame, for sprite.
inline std::string DoInitAction(uint16_t sprite, const std::string& actions)
{
    return Tag(59, std::string{static_cast<char>(sprite & 0xFF), static_cast<char>(sprite >> 8)} + actions);
}

// An ExportAssets tag naming one character.
inline std::string ExportAssets(uint16_t id, const std::string& name)
{
    return Tag(56, std::string{1, 0, static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)} + name +
                       std::string(1, '\0'));
}

inline std::string DefineSprite(uint16_t id, uint16_t frames, const std::string& tags)
{
    std::string header = {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(frames & 0xFF),
                          static_cast<char>(frames >> 8)};
    return Tag(39, header + tags + Tag(0, ""), true);
}

// A PlaceObject2 of a sprite with an instance name and clip actions: each
// event record has its event flags (16 bits in movies of version 5, 32
// bits from version 6) and its actions, which get an End action.
struct sTestClipEvent {
    uint32_t Events;
    std::string Actions;
};

inline std::string PlaceObject2WithEvents(uint16_t depth, uint16_t characterId, const std::string& name,
                                          const std::vector<sTestClipEvent>& events, uint8_t version)
{
    cBitWriter writer;
    auto flags = [&](uint32_t value) {
        if (version >= 6)
            writer.U32(value);
        else
            writer.U16(static_cast<uint16_t>(value));
    };
    writer.U8(0x02 | 0x20 | 0x80);
    writer.U16(depth);
    writer.U16(characterId);
    for (char c : name + std::string(1, '\0'))
        writer.U8(static_cast<uint8_t>(c));
    writer.U16(0);
    uint32_t all = 0;
    for (const sTestClipEvent& event : events)
        all |= event.Events;
    flags(all);
    for (const sTestClipEvent& event : events) {
        flags(event.Events);
        writer.U32(static_cast<uint32_t>(event.Actions.size() + 1));
        for (char c : event.Actions + std::string(1, '\0'))
            writer.U8(static_cast<uint8_t>(c));
    }
    flags(0);
    return Tag(26, writer.Bytes);
}
