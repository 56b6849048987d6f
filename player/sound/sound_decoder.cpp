/*
 * Picks a decoder by coding and works out the rate and channels its samples will have. Raw samples
 * are converted here, ADPCM has its own decoder, and MP3 is cut into whole frames that go to a
 * stream made by the platform's factory. The decoders read the caller's bytes in place and keep
 * their position between calls, so each Decode goes on where the last stopped.
 */
#include "player/sound/sound_decoder.h"

#include <algorithm>

#include "player/sound/adpcm_decoder.h"
#include "player/sound/mp3_frames.h"

namespace {

// Uncompressed samples: 8-bit ones are unsigned, 16-bit ones signed and
// little-endian (the machines movies were made on are).
class cRawDecoder : public cSoundDecoder {
public:
    cRawDecoder(const sSoundFormat& format, const uint8_t* data, size_t length)
        : Data(data), Length(length), SampleBytes(format.Sixteen ? 2 : 1), Channels(format.Channels())
    {
    }

    bool Decode(std::vector<int16_t>& out, size_t maxFrames) override
    {
        size_t frameBytes = SampleBytes * static_cast<size_t>(Channels);
        // Only whole frames count: 7 bytes of 16-bit stereo give one frame, and the last 3 bytes
        // are never read.
        size_t frames = std::min(maxFrames, (Length - Offset) / frameBytes);
        for (size_t i = 0; i < frames * Channels; ++i, Offset += SampleBytes) {
            const uint8_t* sample = Data + Offset;
            // An 8-bit 128 is silence and becomes 0; 0 becomes -32768 and 255 becomes 32512.
            out.push_back(SampleBytes == 2 ? static_cast<int16_t>(sample[0] | (sample[1] << 8))
                                           : static_cast<int16_t>((sample[0] - 128) * 256));
        }
        return frames > 0;
    }

private:
    const uint8_t* Data;
    size_t Length;
    size_t Offset = 0;
    size_t SampleBytes;
    int Channels;
};

// A whole MP3 sound given to the platform's decoder a few frames at a time.
class cMp3Decoder : public cSoundDecoder {
public:
    cMp3Decoder(std::unique_ptr<cMp3Stream> stream, const uint8_t* data, size_t length)
        : Stream(std::move(stream)), Data(data), Length(length)
    {
    }

    bool Decode(std::vector<int16_t>& out, size_t maxFrames) override
    {
        size_t start = out.size();
        while (Offset < Length && out.size() - start < maxFrames) {
            // Bytes that are no frame header, such as tags before the first frame, are skipped.
            Offset += FindMp3Frame(Data + Offset, Length - Offset);
            sMp3Frame frame;
            // With no header left, or a last frame cut short, the rest is dropped, so the stream
            // gets only whole frames and the loop ends.
            if (!ReadMp3Frame(Data + Offset, Length - Offset, frame) || frame.Length > Length - Offset) {
                Offset = Length;
                break;
            }
            Stream->Decode(Data + Offset, frame.Length, out);
            Offset += frame.Length;
        }
        // A last call that still gave samples returns true; the next one finds nothing left and
        // returns false.
        return out.size() > start || Offset < Length;
    }

private:
    std::unique_ptr<cMp3Stream> Stream;
    const uint8_t* Data;
    size_t Length;
    size_t Offset = 0;
};

}  // namespace

bool DecodedShape(const sSoundFormat& format, const uint8_t* data, size_t length, uint32_t& rate, int& channels)
{
    switch (format.Coding) {
    case SoundCoding::Raw:
    case SoundCoding::RawLittleEndian:
    case SoundCoding::Adpcm:
        rate = format.Rate;
        channels = format.Channels();
        return true;
    case SoundCoding::Mp3: {
        sMp3Frame frame;
        size_t offset = FindMp3Frame(data, length);
        // When no header was found the offset equals length, so this reads zero bytes and fails.
        if (!ReadMp3Frame(data + offset, length - offset, frame))
            return false;
        rate = frame.Rate;
        channels = frame.Channels;
        return true;
    }
    default:
        return false;
    }
}

std::unique_ptr<cSoundDecoder> MakeSoundDecoder(const sSoundFormat& format, const uint8_t* data, size_t length,
                                                const tMp3Decoders& mp3)
{
    switch (format.Coding) {
    case SoundCoding::Raw:
    case SoundCoding::RawLittleEndian:
        return std::make_unique<cRawDecoder>(format, data, length);
    case SoundCoding::Adpcm:
        return std::make_unique<cAdpcmDecoder>(data, length, format.Channels());
    case SoundCoding::Mp3: {
        uint32_t rate = 0;
        int channels = 0;
        if (!mp3 || !DecodedShape(format, data, length, rate, channels))
            return nullptr;
        std::unique_ptr<cMp3Stream> stream = mp3(rate, channels);
        if (stream == nullptr)
            return nullptr;
        return std::make_unique<cMp3Decoder>(std::move(stream), data, length);
    }
    default:
        return nullptr;
    }
}
