#pragma once
// The Sound objects waiting for the ends of the sounds they started, to
// call their onSoundComplete.
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>

#include "player/actions/value.h"
#include "player/sound/sound_mixer.h"

class cSoundCompletions {
public:
    // Sounds stopped before their end leave their entries behind; beyond
    // this many, those go.
    static constexpr size_t MaxWaiting = 256;

    void Add(uint32_t voice, const tObjectRef& sound, const cSoundMixer& mixer)
    {
        for (auto entry = Waiting.begin(); Waiting.size() >= MaxWaiting && entry != Waiting.end();)
            entry = mixer.IsPlaying(entry->first) ? std::next(entry) : Waiting.erase(entry);
        Waiting[voice] = sound;
    }
    // The Sound that waits for voice, if it is still there.
    tObjectRef Take(uint32_t voice)
    {
        auto found = Waiting.find(voice);
        if (found == Waiting.end())
            return nullptr;
        tObjectRef sound = found->second.lock();
        Waiting.erase(found);
        return sound;
    }

private:
    std::map<uint32_t, std::weak_ptr<cObject>> Waiting;
};
