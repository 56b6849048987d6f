#pragma once
// A playing timeline: the main movie or a placed sprite. It keeps its
// display list by depth, moves from frame to frame, and queues the scripts
// of the frames it enters for the interpreter.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "player/actions/value.h"
#include "player/swf/records.h"
#include "player/timeline/movie_definition.h"

class cMovieClip;

// A script waiting to run: DoAction or DoInitAction bytes of a clip. The
// clip may be removed before the script's turn comes: Alive tells.
struct sPendingScript {
    cMovieClip* Clip;
    std::weak_ptr<const bool> Alive;
    const uint8_t* Actions;
    size_t Length;

    bool ClipExists() const { return !Alive.expired(); }
};

// What all clips of one movie share.
struct sPlayerContext {
    const cMovieDefinition* Movie = nullptr;
    uint32_t Background = 0xFFFFFF;  // 0xRRGGBB
    std::vector<sPendingScript> Scripts;
    std::set<uint16_t> InitializedSprites;  // DoInitAction runs once per sprite
    size_t ClipCount = 0;
    tObjectRef ClipPrototype;  // the methods of every clip's variables object
};

// Sprites inside sprites deeper than this are placed without a timeline,
// and no more clips than this exist at once: a movie cannot make the
// player recurse or grow without end.
constexpr int MaxClipNesting = 64;
constexpr size_t MaxClipCount = 20000;

// Scripts beyond this many waiting at once are dropped: a script that keeps
// jumping between frames cannot fill the memory with their scripts.
constexpr size_t MaxPendingScripts = 10000;

struct sDisplayObject {
    uint16_t CharacterId = 0;
    sMatrix Matrix;
    sColorTransform ColorTransform;
    uint16_t Ratio = 0;
    std::string Name;
    uint16_t ClipDepth = 0;
    bool Visible = true;
    std::unique_ptr<cMovieClip> Clip;  // for sprites
};

class cMovieClip {
public:
    cMovieClip(sPlayerContext& context, const cTimeline& timeline, cMovieClip* parent, int nesting);
    ~cMovieClip();
    cMovieClip(const cMovieClip&) = delete;
    cMovieClip& operator=(const cMovieClip&) = delete;

    // Enters the first frame (its display changes and scripts).
    void Start();

    // One tick: the next frame when playing (after the last, the first
    // again), then the tick of every clip that was already there.
    void Advance();

    // Goes to a frame (0-based, clamped to the timeline): display changes of
    // the frames on the way, scripts of the target frame only. Going back
    // rebuilds the display list from the first frame.
    void GotoFrame(int frame);

    int CurrentFrame() const { return Current; }

    // The child clip placed under name (compared without regard to case),
    // or null.
    cMovieClip* ChildNamed(const std::string& name) const;
    int FrameCount() const { return Timeline.FrameCount(); }
    const cTimeline& TimelineOf() const { return Timeline; }

    // Moves to the next or previous frame (no wrap) and stops, as the
    // frame actions do.
    void StepFrame(int step);

    bool Playing = true;
    tObjectRef Variables = std::make_shared<cObject>(eObjectKind::MovieClip);
    bool PlacedThisTick = true;  // a new clip waits for the next tick
    const std::shared_ptr<const bool> Alive = std::make_shared<const bool>(true);
    std::string Name;
    cMovieClip* Parent;
    std::map<uint16_t, sDisplayObject> DisplayList;

private:
    void ApplyFrame(int frame, bool runScripts);
    void Place(const sPlaceObject& place);
    std::unique_ptr<cMovieClip> MakeClip(uint16_t characterId);

    sPlayerContext& Context;
    const cTimeline& Timeline;
    int Nesting;
    int Current = -1;
};
