#pragma once
// MP3 decoded by the system's audio compression manager: the MPEG Layer-3
// codec that Windows ships (and Wine provides).
#include <cstdint>
#include <memory>

#include "player/sound/sound_decoder.h"

// A decoder of MP3 frames of this rate and channel count to 16-bit samples
// of the same; null when the system has no codec for them.
std::unique_ptr<cMp3Stream> MakeAcmMp3Stream(uint32_t rate, int channels);
