/*
 * Grows one buffer of samples on demand: Ensure pulls pieces from the decoder until enough frames
 * are there, and drops the decoder once the data, the shared budget or the length limit runs out.
 * The destructor gives back what the buffer took.
 */
#include "player/sound/decoded_sound.h"

#include <algorithm>

namespace {

constexpr size_t PieceFrames = 8192;

}  // namespace

cDecodedSound::cDecodedSound(double rate, int channels, std::unique_ptr<cSoundDecoder> decoder,
                             tSampleBudget budget, size_t mostFrames)
    : SampleRate(rate), ChannelCount(std::clamp(channels, 1, 2)), Decoder(std::move(decoder)),
      Budget(std::move(budget)), MostFrames(std::min(mostFrames, MaxSoundFrames))
{
}

cDecodedSound::~cDecodedSound()
{
    *Budget += static_cast<int64_t>(Samples.size());
}

size_t cDecodedSound::Ensure(size_t frames)
{
    frames = std::min(frames, MostFrames);
    while (Decoder != nullptr && Frames() < frames) {
        size_t before = Samples.size();
        // The budget is checked only before a piece, so one piece may take it below zero.
        if (*Budget <= 0 || !Decoder->Decode(Samples, std::max(PieceFrames, frames - Frames())))
            Decoder.reset();
        // A decoder that gave half a frame (a damaged stream) leaves it out.
        Samples.resize(std::min(Frames(), MostFrames) * static_cast<size_t>(ChannelCount));
        *Budget -= static_cast<int64_t>(Samples.size() - before);
        if (Frames() >= MostFrames)
            Decoder.reset();
    }
    return Frames();
}
