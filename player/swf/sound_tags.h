#pragma once
// The tags that play sounds: StartSound and StartSound2 with how to play
// (stop, no second copy, loops, in and out points, volume envelope),
// DefineButtonSound, and the stream sound of a timeline (SoundStreamHead,
// SoundStreamHead2, SoundStreamBlock).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "player/swf/sound_character.h"

namespace SwfTag {
constexpr uint16_t StartSound = 15;
constexpr uint16_t DefineButtonSound = 17;
constexpr uint16_t SoundStreamHead = 18;
constexpr uint16_t SoundStreamBlock = 19;
constexpr uint16_t SoundStreamHead2 = 45;
constexpr uint16_t StartSound2 = 89;
}  // namespace SwfTag

// A point of a volume envelope: at Position (samples at 44.1 kHz from the
// start) the left and right channels play at these levels (32768 is full).
struct sEnvelopePoint {
    uint32_t Position = 0;
    uint16_t Left = 32768, Right = 32768;
};

// Envelopes longer than this are cut.
constexpr size_t MaxEnvelopePoints = 255;

struct sSoundInfo {
    bool Stop = false;        // stops the sound's copies that play instead of starting one
    bool NoMultiple = false;  // starts none while a copy plays
    // In samples at 44.1 kHz: where each loop starts, and where it ends
    // (0 for the sound's end).
    uint32_t InPoint = 0, OutPoint = 0;
    uint16_t Loops = 1;
    std::vector<sEnvelopePoint> Envelope;
};

// StartSound: a sound character; StartSound2: a class name, which a
// movie of this player finds among its exported names.
struct sStartSound {
    uint16_t SoundId = 0;
    std::string ClassName;
    sSoundInfo Info;
};

// False when the tag is damaged.
bool ReadStartSound(uint16_t code, const uint8_t* data, size_t length, sStartSound& start);

// The sounds a button plays on its transitions, in this order: over to
// up, up to over, over to down, down to over. Sound id 0 plays nothing.
struct sButtonSounds {
    uint16_t ButtonId = 0;
    sStartSound Transitions[4];
};

bool ReadButtonSounds(const uint8_t* data, size_t length, sButtonSounds& sounds);

// A timeline's stream: its format and the samples per channel each frame's
// block holds on average.
struct sStreamHead {
    sSoundFormat Format;
    uint16_t SamplesPerFrame = 0;
};

bool ReadStreamHead(const uint8_t* data, size_t length, sStreamHead& head);

// The coded samples of a stream block: MP3 blocks start with their sample
// and seek counts, which are left out.
bool StreamBlockData(const sStreamHead& head, const uint8_t* data, size_t length, const uint8_t*& samples,
                     size_t& count);
