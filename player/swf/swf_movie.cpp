#include "player/swf/swf_movie.h"

#include <algorithm>

#include "player/swf/bit_reader.h"
#include "player/swf/inflate.h"

namespace {

constexpr size_t HeaderSize = 8;

}  // namespace

bool ReadTagStream(const std::vector<uint8_t>& body, size_t begin, size_t end, std::vector<sSwfTag>& tags)
{
    end = std::min(end, body.size());
    if (begin > end)
        return false;
    cBitReader reader(body.data() + begin, end - begin);
    for (;;) {
        uint16_t codeAndLength = reader.U16();
        uint32_t length = codeAndLength & 0x3F;
        if (length == 0x3F)
            length = reader.U32();
        if (reader.Overrun() || length > reader.Remaining())
            return false;
        sSwfTag tag = {static_cast<uint16_t>(codeAndLength >> 6), begin + reader.BytePosition(), length};
        if (tag.Code == SwfTag::End)
            return true;
        tags.push_back(tag);
        reader.Skip(length);
    }
}

bool ReadSwfMovie(const uint8_t* data, size_t size, sSwfMovie& movie, std::string& error, size_t maxSize)
{
    movie = sSwfMovie();
    if (size < HeaderSize || data[1] != 'W' || data[2] != 'S' || (data[0] != 'F' && data[0] != 'C')) {
        error = size >= 3 && data[0] == 'Z' && data[1] == 'W' && data[2] == 'S'
                    ? "The movie is LZMA-compressed (ZWS), which this player does not read."
                    : "The file is not a Flash movie.";
        return false;
    }
    movie.Version = data[3];
    movie.FileLength = data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<uint32_t>(data[7]) << 24);
    // The stated length is only a hint: what the file holds counts, up to
    // the size limit.
    if (data[0] == 'C')
        movie.Body = Inflate(data + HeaderSize, size - HeaderSize, maxSize);
    else
        movie.Body.assign(data + HeaderSize, data + HeaderSize + std::min(size - HeaderSize, maxSize));

    cBitReader reader(movie.Body.data(), movie.Body.size());
    movie.FrameRect = ReadTwipsRect(reader);
    movie.FrameRate = reader.U16();
    movie.FrameCount = reader.U16();
    if (reader.Overrun()) {
        error = "The movie's header is incomplete.";
        return false;
    }
    movie.Truncated = !ReadTagStream(movie.Body, reader.BytePosition(), movie.Body.size(), movie.Tags);
    return true;
}

sTwipsRect ReadTwipsRect(cBitReader& reader)
{
    reader.Align();
    unsigned bits = reader.Bits(5);
    sTwipsRect rect;
    rect.XMin = reader.SignedBits(bits);
    rect.XMax = reader.SignedBits(bits);
    rect.YMin = reader.SignedBits(bits);
    rect.YMax = reader.SignedBits(bits);
    reader.Align();
    return rect;
}
