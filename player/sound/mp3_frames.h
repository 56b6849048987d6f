#pragma once
// MPEG audio layer III frame headers: what a frame holds and how long it
// is, so that decoders get whole frames and know the rate they decode to.
#include <cstddef>
#include <cstdint>

struct sMp3Frame {
    uint32_t Rate = 0;     // samples per second
    int Channels = 0;
    size_t Length = 0;     // bytes, header included
    uint32_t Samples = 0;  // per channel
};

// Reads the header of a layer III frame at data; false when there is none
// (no sync, another layer, a reserved or free field).
bool ReadMp3Frame(const uint8_t* data, size_t length, sMp3Frame& frame);

// The offset of the first frame header from data, or length when there is none.
size_t FindMp3Frame(const uint8_t* data, size_t length);
