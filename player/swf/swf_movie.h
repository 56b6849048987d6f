#pragma once
// A movie file in memory: its header and its tags. Uncompressed ("FWS")
// and zlib-compressed ("CWS") files are read; a file cut off in the middle
// keeps the tags that are complete.
#include <cstdint>
#include <string>
#include <vector>

struct sTwipsRect {
    int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// Twips in one pixel of a movie at its own size.
constexpr double TwipsPerPixel = 20;

class cBitReader;

// Reads a packed rectangle (starting at the next byte).
sTwipsRect ReadTwipsRect(cBitReader& reader);

struct sSwfTag {
    uint16_t Code;
    size_t Offset;  // of the tag's data in the movie's body
    uint32_t Length;
};

namespace SwfTag {
constexpr uint16_t End = 0;
constexpr uint16_t ShowFrame = 1;
}  // namespace SwfTag

// A decompressed movie larger than this is cut here.
constexpr size_t DefaultMaxMovieSize = 64u << 20;

struct sSwfMovie {
    uint8_t Version = 0;
    uint32_t FileLength = 0;  // as the header states it
    sTwipsRect FrameRect;
    uint16_t FrameRate = 0;   // 8.8 fixed point frames per second
    uint16_t FrameCount = 0;
    std::vector<uint8_t> Body;  // the file after its 8-byte header, decompressed
    std::vector<sSwfTag> Tags;  // up to End or the last complete tag
    bool Truncated = false;     // the tag stream ended before End

    double FramesPerSecond() const { return FrameRate / 256.0; }
};

// Reads the tags between begin and end of body into tags, up to End.
// False when the stream stops before End (a cut-off movie): the complete
// tags are kept.
bool ReadTagStream(const std::vector<uint8_t>& body, size_t begin, size_t end, std::vector<sSwfTag>& tags);

// Reads a movie file. Returns false with a message in error when it is not
// one this player reads.
bool ReadSwfMovie(const uint8_t* data, size_t size, sSwfMovie& movie, std::string& error,
                  size_t maxSize = DefaultMaxMovieSize);
