/*
 * Unpacks a zlib stream piece by piece into a growing vector until it ends, fails or reaches the
 * limit.
 */
#include "player/swf/inflate.h"

#include <zlib.h>

#include <algorithm>

std::vector<uint8_t> Inflate(const uint8_t* data, size_t size, size_t limit)
{
    std::vector<uint8_t> out;
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return out;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
    uint8_t piece[16384];
    int result = Z_OK;
    while (result == Z_OK && out.size() < limit) {
        stream.next_out = piece;
        // Asking for no more than is still missing keeps to limit: at 20000, with 16384 bytes out,
        // 3616 are requested.
        stream.avail_out = static_cast<uInt>(std::min(sizeof piece, limit - out.size()));
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), piece, piece + (stream.next_out - piece));
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    return out;
}
