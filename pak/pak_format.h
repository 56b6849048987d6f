#pragma once
// Byte layout of a content package: the 144-byte header at the end of the
// file, the directory in front of it and its 24-byte entries. All numbers
// are little-endian; the structures are packed so that they are the file's
// bytes exactly.
#include <cstddef>
#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the package layout is read in place: little-endian only");

// A four-character object type: four ASCII bytes, an unused last byte NUL,
// compared as one u32 ("MOV" is M, O, V, 0).
template <size_t N>
constexpr uint32_t PakType(const char (&code)[N])
{
    static_assert(N >= 2 && N <= 5, "a type code has one to four characters");
    uint32_t value = 0;
    for (size_t i = 0; i + 1 < N; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(code[i])) << (8 * i);
    return value;
}

// The id of nothing, stored where a record refers to no object.
constexpr int32_t NoId = static_cast<int32_t>(0x8FFFFFFF);

constexpr size_t ScrambleSpecSize = 8;
constexpr uint8_t ScrambleNone = 13;
constexpr uint8_t ScrambleChained = 6;

constexpr uint32_t PakHeaderMagic = PakType("pakh");
constexpr uint32_t PakDirectoryMagic = PakType("paki");

#pragma pack(push, 1)

struct PakHeader {
    uint8_t Reserved0[16];
    uint8_t ScrambleSpec[ScrambleSpecSize];
    uint8_t Reserved24[32];
    uint32_t DataEnd;
    uint32_t DirectorySize;
    uint8_t Reserved64[64];
    uint32_t Reserved128;
    uint32_t Base;
    uint32_t Reserved136;
    uint32_t Magic;
};

// The fixed start of the directory; Capacity entries follow it.
struct PakDirectory {
    uint32_t Magic;
    uint32_t Reserved;
    uint32_t Capacity;
    uint32_t Count;
};

struct PakEntry {
    uint32_t Type;
    int32_t Id;
    uint32_t Reserved;
    uint32_t Offset;
    uint32_t Size;
    uint16_t Attribute;
    uint8_t Deleted;
    uint8_t Scrambled;
};

// The 8 bytes of a text reference inside a stored record: the id of a
// "PSTR" object and a slot that is zero in the file.
struct PakTextRef {
    int32_t Id;
    uint32_t Slot;
};

#pragma pack(pop)

static_assert(sizeof(PakHeader) == 144, "header layout");
static_assert(offsetof(PakHeader, ScrambleSpec) == 16 && offsetof(PakHeader, DataEnd) == 56 &&
                  offsetof(PakHeader, DirectorySize) == 60 && offsetof(PakHeader, Base) == 132 &&
                  offsetof(PakHeader, Magic) == 140,
              "header field offsets");
static_assert(sizeof(PakDirectory) == 16, "directory layout");
static_assert(sizeof(PakEntry) == 24, "entry layout");
static_assert(offsetof(PakEntry, Offset) == 12 && offsetof(PakEntry, Attribute) == 20 &&
                  offsetof(PakEntry, Deleted) == 22 && offsetof(PakEntry, Scrambled) == 23,
              "entry field offsets");
static_assert(sizeof(PakTextRef) == 8, "text reference layout");

constexpr uint32_t DirectorySizeFor(uint32_t capacity)
{
    return static_cast<uint32_t>(sizeof(PakDirectory) + sizeof(PakEntry) * capacity);
}

// Slots added each time the directory is full.
constexpr uint32_t DirectoryGrowth = 200;

// Object types of the system.
namespace PakTypes {
constexpr uint32_t Saver = PakType("SAVR");
constexpr uint32_t Settings = PakType("SVMX");
constexpr uint32_t Movie = PakType("MOV");
constexpr uint32_t MovieData = PakType("FLPR");
constexpr uint32_t Image = PakType("IIMG");
constexpr uint32_t ImageData = PakType("IMG");
constexpr uint32_t Text = PakType("PSTR");
}  // namespace PakTypes
