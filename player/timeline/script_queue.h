#pragma once
// The scripts waiting to run in a frame: DoAction and DoInitAction bytes,
// clip events and the handler functions of clips (onEnterFrame, onLoad, …).
// Init actions and initialize events run before construct events, and
// those before everything else; within a priority, in the order queued.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>


class cMovieClip;

enum class eScriptPriority { Init, Construct, Normal };

// The two scripts that make a clip of an exported sprite as the class its
// symbol is registered with, looked up when their turn comes (after the
// init actions of the frame that placed the clip, which may register it):
// the first gives the clip the class's prototype before its construct
// event, the second runs the constructor after it.
enum class eClassStep : uint8_t { None, Prototype, Constructor };

// A script waiting to run. The clip may leave the stage before the
// script's turn comes: Alive tells whether it is still wanted. A script
// with a Handler calls that method of the clip (with no arguments), one
// with a ClassStep makes the clip as the class of ClassSprite, instead of
// running actions.
struct sPendingScript {
    cMovieClip* Clip;
    std::weak_ptr<const bool> Alive;
    const uint8_t* Actions;
    size_t Length;
    const char* Handler = nullptr;
    eClassStep ClassStep = eClassStep::None;
    uint16_t ClassSprite = 0;

    bool ClipExists() const { return !Alive.expired(); }
};

// Scripts beyond this many waiting at once are dropped: a script that keeps
// jumping between frames cannot fill the memory with their scripts.
constexpr size_t MaxPendingScripts = 10000;

class cScriptQueue {
public:
    // False (and nothing queued) when MaxPendingScripts are waiting.
    bool Push(const sPendingScript& script, eScriptPriority priority = eScriptPriority::Normal);
    // The next script to run; the queue must not be empty.
    sPendingScript Pop();
    bool Empty() const { return Count == 0; }
    size_t Size() const { return Count; }
    void Clear();
    // The waiting scripts of one priority, in order.
    const std::deque<sPendingScript>& Waiting(eScriptPriority priority) const
    {
        return Queues[static_cast<size_t>(priority)];
    }

private:
    std::array<std::deque<sPendingScript>, 3> Queues;
    size_t Count = 0;
};
