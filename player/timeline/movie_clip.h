#pragma once
// A playing timeline: the main movie or a placed sprite. It keeps its
// display list by depth, moves from frame to frame, and queues the scripts
// of the frames it enters and the clip events of its clips for the
// interpreter. Scripts also make clips (copies of sprites and empty clips),
// move them between depths and remove them.
#include <cstdint>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "player/actions/value.h"
#include "player/bitmaps/script_bitmap.h"
#include "player/sound/movie_sounds.h"
#include "player/swf/blend_mode.h"
#include "player/swf/records.h"
#include "player/text/keyboard_focus.h"
#include "player/timeline/clip_drawing.h"
#include "player/timeline/script_masks.h"
#include "player/timeline/script_queue.h"
#include "player/timeline/sound_completions.h"
#include "player/timeline/movie_definition.h"

class cMovieClip;

// The actions of one DoAction tag of a frame.
struct sFrameScript {
    const uint8_t* Actions;
    size_t Length;
};

// How the movie asks to be drawn (_quality): Low without anti-aliasing,
// the others with it.
enum class eQuality { Low, Medium, High, Best };

// The clip the mouse drags (startDrag): it follows the mouse, keeping the
// offset it had when the drag began (none when locked to its centre),
// within Limits in its parent's coordinates (twips) when constrained.
struct sClipDrag {
    cMovieClip* Clip = nullptr;
    std::weak_ptr<const bool> Alive;  // while the clip is on the stage
    bool Constrained = false;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double OffsetX = 0, OffsetY = 0;
};

// A clip taken off the stage that waits for its unload events in its
// parent's display list, at Depth, while Alive lives.
struct sUnloadingClip {
    cMovieClip* Parent;
    int Depth;
    const cMovieClip* Clip;
    std::weak_ptr<const bool> Alive;
};

// What all clips of one movie share.
struct sPlayerContext {
    const cMovieDefinition* Movie = nullptr;
    // The main timeline's frame whose tags were applied last: characters
    // are placed as the dictionary defines them there.
    int MovieFrame = 0;
    // The furthest frame of the main timeline whose tags were applied: a
    // name the movie exports is known from its frame on.
    int FurthestMovieFrame = 0;
    int32_t MouseX = 0, MouseY = 0;  // the mouse on the stage, in twips
    sClipDrag Drag;
    cKeyboardFocus Focus;
    // The background colour (0xRRGGBB): the first SetBackgroundColor tag
    // any timeline meets sets it for good, later ones leave it; unset, the
    // stage is white.
    std::optional<uint32_t> Background;
    eQuality Quality = eQuality::High;
    cScriptQueue Scripts;
    cScriptMasks Masks;  // the masks scripts set
    std::set<uint16_t> InitializedSprites;  // DoInitAction runs once per sprite
    size_t ClipCount = 0;
    uint64_t ClipsMade = 0;  // numbers the clips in the order they were made
    tObjectRef ClipPrototype;  // the methods of every clip's variables object
    tObjectRef TextFieldPrototype;  // the methods of text fields
    tObjectRef ArrayPrototype;  // of the arrays the player makes for clips and fields
    tObjectRef ButtonPrototype;  // the methods of buttons
    // Clips and buttons the timelines place without a name are called
    // "instance1", "instance2", … in the order they are made.
    uint32_t InstancesNamed = 0;
    // Takes a step of making a clip of sprite as the class registered by
    // now for the symbol the sprite is exported as; nothing for none.
    std::function<void(cMovieClip& clip, uint16_t sprite, eClassStep step)> MakeAsClass;
    // The sounds the clips play.
    std::shared_ptr<cMovieSounds> Sounds = std::make_shared<cMovieSounds>();
    cSoundCompletions SoundCompletions;
    // Clips taken off the stage during a frame. They live on until the
    // frame's scripts have run, so that a script running in one, or its
    // unload event, never finds it gone.
    std::vector<std::unique_ptr<cMovieClip>> Removed;
    // Clips that wait for their unload events (cMovieClip::Remove) until
    // the scripts of the frame have run (cMovieClip::SweepUnloaded).
    std::vector<sUnloadingClip> Unloading;

    // The character exported under name as far as the movie has played.
    uint16_t Exported(const std::string& name) const { return Movie->Exported(name, FurthestMovieFrame); }
};

// Sprites inside sprites deeper than this are placed without a timeline,
// and no more clips than this exist at once (those taken off the stage in
// the current frame included): a movie cannot make the player recurse or
// grow without end.
constexpr int MaxClipNesting = 64;
constexpr size_t MaxClipCount = 20000;

// Display list depths. Timeline tags place at their own depth (1 to
// 65535); scripts name depths from -16384 on, so script depth d is display
// list depth d + ScriptDepthOffset. Scripts make clips up to
// MaxDisplayDepth; clips from script depth 0 on stay when the timeline
// goes back, and scripts can remove those up to MaxRemovableDepth.
constexpr int ScriptDepthOffset = 16384;
constexpr int MaxDisplayDepth = ScriptDepthOffset + 2130690044;
constexpr int MaxRemovableDepth = ScriptDepthOffset + 2130690031;

struct sDisplayObject {
    uint16_t CharacterId = 0;
    const sCharacter* Character = nullptr;  // as defined when placed; null for none and clips made empty
    sMatrix Matrix;
    sColorTransform ColorTransform;
    uint16_t Ratio = 0;
    std::string Name;
    uint16_t ClipDepth = 0;
    bool Visible = true;
    // Filters drawn over the object, how it blends with what lies under it,
    // and whether it is kept as a picture between frames.
    std::vector<sFilter> Filters;
    eBlendMode BlendMode = eBlendMode::Normal;
    bool CacheAsBitmap = false;
    // A bitmap a script attached, smoothed when scaled or not.
    std::shared_ptr<cScriptBitmap> Bitmap;
    bool SmoothBitmap = false;
    bool MadeByScript = false;  // duplicated, cloned or made empty by a script
    // The timeline frame (0-based) whose tag placed the object; -1 for
    // objects made by scripts.
    int PlacedFrame = -1;
    // Once a script has moved, scaled, turned or faded the object, the
    // timeline's placements no longer change its matrix and colours.
    bool TransformedByScript = false;
    // The scales (percent) and rotation (degrees) a script set last: they
    // read back as set, a negative scale included, where the matrix alone
    // would give them positive. Unset while the matrix is the timeline's.
    struct sScaleRotation {
        double XScale, YScale, Rotation;
    };
    std::optional<sScaleRotation> ScriptScale;
    std::vector<sClipAction> ClipActions;
    std::unique_ptr<cMovieClip> Clip;  // for sprites and clips made by scripts
    tObjectRef TextField;  // for edit texts: the field's script object
};

class cMovieClip {
public:
    cMovieClip(sPlayerContext& context, const cTimeline& timeline, cMovieClip* parent, int nesting);
    ~cMovieClip();
    cMovieClip(const cMovieClip&) = delete;
    cMovieClip& operator=(const cMovieClip&) = delete;

    // Enters the first frame (its display changes and scripts).
    void Start();

    // One tick of this clip's tree: every clip on the stage in it, the
    // newest first, hears enterFrame and moves to its next frame when
    // playing (after the last, the first again). Clips made during the
    // tick wait for the next one.
    void Advance();

    // Queues what the clip does on an event (ClipEvent flags): the clip
    // actions of its placement with that event, then its handler function
    // of the event (onEnterFrame, onMouseDown, …) when it has one.
    void QueueClipEvent(uint32_t event);

    // Goes to a frame (0-based, clamped to the timeline): display changes of
    // the frames on the way, scripts of the target frame only. Going back
    // replays the timeline from the first frame: objects that the target
    // frame still shows from the same placement stay as they are (a sprite
    // plays on), the other objects of the timeline's depths leave. Clips
    // off the stage stay where they are.
    void GotoFrame(int frame);

    int CurrentFrame() const { return Current; }

    // The child clip placed under name (compared without regard to case),
    // or null; the empty name finds nothing.
    cMovieClip* ChildNamed(const std::string& name) const;
    int FrameCount() const { return Timeline.FrameCount(); }
    const cTimeline& TimelineOf() const { return Timeline; }
    // The actions of the DoAction tags of frame (0-based).
    std::vector<sFrameScript> FrameScripts(int frame) const;

    // Moves to the next or previous frame (no wrap) and stops, as the
    // frame actions do.
    void StepFrame(int step);

    // Whether the clip is in its parent's display list (the root always is).
    bool OnStage() const { return Stage != nullptr; }
    // Takes the clips that waited for their unload events off the stage,
    // once the scripts of the frame have run.
    static void SweepUnloaded(sPlayerContext& context);
    // Where the parent shows the clip; null for clips off the stage. The
    // root has a placement of its own, which moves the whole movie.
    sDisplayObject* Placement() const;
    // The display list depth in the parent; 0 for the root until it swaps
    // depths.
    int Depth() const { return DisplayDepth; }

    // A copy of this clip beside it in the parent's display list at depth,
    // with its matrix, colour transform and clip events, starting at its
    // first frame. What stood at depth is removed. Null when this clip has
    // no parent or is off the stage, depth is out of range or the limits
    // are reached.
    cMovieClip* Duplicate(const std::string& name, int depth);
    // A copy of the text field at fromDepth beside it at depth under name:
    // a new field of the same edit text (for fields made by scripts, an
    // empty one of the same size) with the object's matrix and colours, as
    // the definition made it; what scripts changed in the field is not
    // copied. False when no field stands at fromDepth or depth is out of range.
    bool DuplicateTextField(int fromDepth, const std::string& name, int depth);
    // A new clip of one empty frame in this clip's display list at depth.
    cMovieClip* CreateEmptyChild(const std::string& name, int depth);
    // A new clip of the sprite exported under exportName (compared without
    // regard to case) at depth; null when no sprite has that name.
    // beforeFirstFrame, when given, is applied to the clip placed before its
    // first frame places what it shows.
    cMovieClip* AttachSprite(const std::string& exportName, const std::string& name, int depth,
                             const std::function<void(cMovieClip&)>& beforeFirstFrame = nullptr);
    // The script object of the text field placed under name (compared
    // without regard to case), or null.
    tObjectRef TextFieldNamed(const std::string& name) const;
    // Whether an object without a script object of its own (a shape, a
    // static text, a bitmap) stands under name (compared without regard to
    // case); the empty name finds nothing.
    bool GraphicNamed(const std::string& name) const;
    // Puts a text field's script object at depth, removing what stood
    // there; false when the depth is out of range.
    bool InsertTextField(int depth, const std::string& name, const tObjectRef& field);
    // Shows bitmap at depth (a display list depth), in place of what was
    // there; false when the depth is out of range.
    bool InsertBitmap(int depth, std::shared_ptr<cScriptBitmap> bitmap, bool smoothed);
    // Takes the object at depth off the stage.
    void RemoveAt(int depth);

    // Clips made by scripts and clips at script depths of 0 and more leave
    // the stage; others stay. Returns whether the clip was removed.
    bool RemoveFromParent();
    // Moves the clip to depth in its parent, swapping places with what
    // stands there; the root takes the depth alone. A clip that changed its
    // depth keeps its matrix and colours from the timeline's moves. False
    // for clips off the stage or waiting for their unload events and depths
    // out of range.
    bool SwapDepths(int depth);

    // What the clip shares with every clip of its movie.
    const sPlayerContext& Shared() const { return Context; }
    sPlayerContext& Shared() { return Context; }

    // The size of the movie file the clip's timeline comes from.
    size_t MovieSize() const;
    // The movie the clip plays in.
    const cMovieDefinition& Movie() const { return *Context.Movie; }

    // The clips on the stage in this clip's tree (itself included), the
    // newest first: the order in which clips act on a tick or an event.
    std::vector<cMovieClip*> ClipsNewestFirst();

    // Buttons show the objects of state (ButtonState::Up, Over or Down):
    // objects the state before showed at the same depth with the same
    // character stay, the others are replaced.
    void ShowButtonState(uint8_t state);
    // Queues a button's actions for the transition condition
    // (ButtonCondition flags); they run in the button's parent.
    void QueueButtonActions(uint16_t condition);
    // Queues a button's actions for a key (a button's key code, 1 to 127).
    void QueueButtonKeyActions(uint8_t key);
    // Lives while the clip is on the stage.
    std::weak_ptr<const bool> StageLife() const { return Stage; }

    // The number the clip's sounds go by, for stopping them (never 0).
    uint64_t SoundOwner() const { return Made + 1; }
    // The mix a Sound made for this clip sets, through which its sounds play.
    const std::shared_ptr<sSoundMix>& SoundMix();
    // Plays an event sound as a StartSound tag or a button says; the voice, or 0.
    uint32_t StartSound(const sStartSound& start);

    bool Playing = true;
    // The slash path of the clip a drag of this clip last ended over (or
    // is over now); empty for none.
    std::string DropTarget;
    // For buttons: their definition and the state they show.
    const sButton* Button = nullptr;
    uint8_t ButtonShown = 0;
    tObjectRef Variables = std::make_shared<cObject>(eObjectKind::MovieClip);
    // What scripts drew into the clip; null until they draw.
    std::unique_ptr<cClipDrawing> Drawing;
    std::string Name;
    // The name the clip was placed under, which renaming leaves alone.
    std::string PlacedName;
    cMovieClip* Parent;
    std::map<int, sDisplayObject> DisplayList;

private:
    // The next frame when playing, as a tick moves the timeline.
    void StepTimeline();
    void CollectOnStage(std::vector<cMovieClip*>& clips);
    void ApplyFrame(int frame, bool runScripts);
    // Goes to frame, replaying the timeline from the first frame when it is
    // before the current one.
    void MoveTo(int frame);
    // The sound tags of a frame: event sounds start and stream blocks are
    // played when the frame is played, not passed on the way.
    void ApplySoundTag(const sSwfTag& tag, bool played);
    void Place(const sPlaceObject& place, const uint8_t* data, int frame);
    // The character place brings, as defined at the root's frame: frame for
    // the root's own tags, the movie's current frame for a sprite's.
    const sCharacter* CharacterAt(const sPlaceObject& place, int frame) const;
    // Takes off the timeline's depths what frame would not show from the
    // same placement.
    void RemoveObjectsNotIn(int frame);
    std::unique_ptr<cMovieClip> MakeClip(const cTimeline& timeline, int nesting);
    // A button shows the objects of one of its states as its children;
    // scripts see it as a Button object rather than a movie clip.
    std::unique_ptr<cMovieClip> MakeButton(const sButton& button);
    // A new child clip of timeline made by a script; character is the
    // sprite's definition, null for an empty clip.
    cMovieClip* MakeChild(const cTimeline& timeline, uint16_t characterId, const sCharacter* character,
                          const std::string& name, int depth,
                          const std::function<void(cMovieClip&)>& beforeFirstFrame = nullptr);
    // Puts a new object with a clip at depth, removing what stood there,
    // starts the clip and queues its load event. beforeFirstFrame, when
    // given, is applied to the clip placed before it starts; when it takes
    // the clip away, the clip is not started.
    cMovieClip* Insert(int depth, sDisplayObject object,
                       const std::function<void(cMovieClip&)>& beforeFirstFrame = nullptr);
    // Makes what object's character shows (a clip of a sprite, a button
    // showing its up state, a text field) and inserts it at depth.
    void InsertMade(int depth, sDisplayObject object);
    // Takes object off the stage: its unload events and those of the clips
    // inside it are queued unless unload is false, and its clip moves to
    // the context's removed clips.
    void Discard(sDisplayObject& object, bool unload = true);
    void LeaveStage(sDisplayObject& object, bool unload = true);
    // Takes the object at it out of the display list; the position after
    // it. A clip that hears unload, or holds a clip that does, moves to a
    // depth below all others instead, where it and the clips inside it
    // stay on the stage until their unload events have run; no script
    // removes them meanwhile. With unload false, the object leaves at once
    // and quietly.
    std::map<int, sDisplayObject>::iterator Remove(std::map<int, sDisplayObject>::iterator object,
                                                   bool unload = true);
    // Whether object's clip or a clip inside it hears unload (a clip
    // action or an onUnload handler).
    bool HearsUnload(const sDisplayObject& object) const;
    // Queues the unload events of object's clip, those of the clips inside
    // it first, and marks them all as leaving.
    void QueueUnloads(sDisplayObject& object);
    // Queues the clip actions of object's clip for event and the clip's
    // handler function of it, while alive lives.
    void QueueEvent(const sDisplayObject* object, uint32_t event, const std::shared_ptr<const bool>& alive);
    void QueueScript(const sPendingScript& script, eScriptPriority priority = eScriptPriority::Normal);
    // Queues the button's actions that wanted accepts, to run in the parent.
    template <typename tWanted>
    void QueueButtonActionsWhere(tWanted wanted);
    // Queues the step of making a clip of an exported sprite as the class
    // its symbol is registered with (from version 6).
    void QueueClassStep(uint16_t sprite, eClassStep step);

    sPlayerContext& Context;
    const cTimeline& Timeline;
    int Nesting;
    const uint64_t Made;  // the clip's number in the order clips were made
    std::shared_ptr<sSoundMix> Mix;  // made with the first Sound of the clip
    int Current = -1;
    int DisplayDepth = 0;
    bool Unloading = false;  // taken off the stage, waiting for its unload events
    // Entries erased from or taken out of DisplayList so far. The others
    // stay where they are: the entry Placement found last (while the count
    // was KnownAt) is found again without a search while the parent's
    // count is the same.
    uint64_t ListRemovals = 0;
    mutable std::map<int, sDisplayObject>::iterator KnownPlacement;
    mutable uint64_t KnownAt = 0;
    mutable bool PlacementKnown = false;
    // For the root alone (made with no parent).
    std::unique_ptr<sDisplayObject> RootPlacement;
    // Stage lives while the clip is on the stage, Exists while the object
    // does: the scripts queued for the clip hold one of them weakly.
    std::shared_ptr<const bool> Stage = std::make_shared<const bool>(true);
    const std::shared_ptr<const bool> Exists = std::make_shared<const bool>(true);
};
