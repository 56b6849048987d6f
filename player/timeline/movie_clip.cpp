#include "player/timeline/movie_clip.h"

#include <algorithm>
#include <optional>

#include "player/actions/name_case.h"
#include "player/swf/bit_reader.h"
#include "player/text/text_field.h"

namespace {

// The timeline of the clips scripts make empty: one frame with nothing in it.
const cTimeline& EmptyTimeline()
{
    static const cTimeline empty = [] {
        cTimeline timeline;
        timeline.Frames.resize(1);
        return timeline;
    }();
    return empty;
}

// The method a clip's event calls besides its clip actions; null for
// events that have none.
const char* HandlerOf(uint32_t event)
{
    switch (event) {
    case ClipEvent::Load:
        return "onLoad";
    case ClipEvent::EnterFrame:
        return "onEnterFrame";
    case ClipEvent::Unload:
        return "onUnload";
    case ClipEvent::MouseMove:
        return "onMouseMove";
    case ClipEvent::MouseDown:
        return "onMouseDown";
    case ClipEvent::MouseUp:
        return "onMouseUp";
    case ClipEvent::KeyDown:
        return "onKeyDown";
    case ClipEvent::KeyUp:
        return "onKeyUp";
    case ClipEvent::Data:
        return "onData";
    case ClipEvent::Press:
        return "onPress";
    case ClipEvent::Release:
        return "onRelease";
    case ClipEvent::ReleaseOutside:
        return "onReleaseOutside";
    case ClipEvent::RollOver:
        return "onRollOver";
    case ClipEvent::RollOut:
        return "onRollOut";
    case ClipEvent::DragOver:
        return "onDragOver";
    case ClipEvent::DragOut:
        return "onDragOut";
    default:
        return nullptr;
    }
}

eScriptPriority PriorityOf(uint32_t event)
{
    switch (event) {
    case ClipEvent::Initialize:
        return eScriptPriority::Init;
    case ClipEvent::Construct:
        return eScriptPriority::Construct;
    default:
        return eScriptPriority::Normal;
    }
}

// Whether an instance name is name, without regard to case; objects placed
// without a name are not found by name.
bool SameLetters(const std::string& instance, const std::string& name)
{
    return !name.empty() && SameLettersIgnoringCase(instance, name);
}

bool IsDisplayDepth(int depth)
{
    return depth >= 0 && depth <= MaxDisplayDepth;
}

// Whether object was placed by a later frame than frame: while the timeline
// is replayed after going back, the tags of earlier frames at its depth
// concern objects that are gone.
bool PlacedAfter(const sDisplayObject& object, int frame)
{
    return object.PlacedFrame > frame;
}

// A placement by the timeline: its frame and its character.
struct sPlacement {
    int Frame;
    uint16_t Id;
    const sCharacter* Character;

    static sPlacement Of(const sDisplayObject& object)
    {
        return {object.PlacedFrame, object.CharacterId, object.Character};
    }
    bool operator==(const sPlacement& other) const
    {
        return Frame == other.Frame && Id == other.Id && Character == other.Character;
    }
};

// Whether place puts a new object at its depth: a placement with a
// character that is no move, where nothing stands (taken false) or, in
// movies before version 6, in place of what stands there. From version 6
// on, such a placement at a depth taken is left out.
bool PlacesAnew(const sPlaceObject& place, bool taken, int version)
{
    return place.HasCharacter && !place.Move && (!taken || version < 6);
}

// Whether a move that brings character changes the character of the
// object standing at its depth: shapes, morph shapes and static texts take
// another of their own kind and stay the same object; clips, buttons, text
// fields and any other pairing keep the character they have, and the move
// changes only their other attributes.
bool TakesCharacter(const sCharacter* standing, const sCharacter* character)
{
    if (standing == nullptr || character == nullptr || standing->Kind() != character->Kind())
        return false;
    eCharacterKind kind = character->Kind();
    return kind == eCharacterKind::Shape || kind == eCharacterKind::MorphShape || kind == eCharacterKind::StaticText;
}

void ApplyPlacement(sDisplayObject& object, const sPlaceObject& place)
{
    if (!object.TransformedByScript) {
        if (place.HasMatrix)
            object.Matrix = place.Matrix;
        if (place.HasColorTransform)
            object.ColorTransform = place.ColorTransform;
    }
    if (place.HasRatio)
        object.Ratio = place.Ratio;
    if (place.HasName)
        object.Name = place.Name;
    if (place.HasClipDepth)
        object.ClipDepth = place.ClipDepth;
    if (place.HasFilters)
        object.Filters = place.Filters;
    if (place.HasBlendMode)
        object.BlendMode = BlendModeOf(place.BlendMode);
    if (place.HasCacheAsBitmap)
        object.CacheAsBitmap = place.CacheAsBitmap;
}

// Where the clip stands now, kept for the scripts that hold its object
// after it is gone.
std::shared_ptr<const sClipPlace> PlaceOf(const cMovieClip& clip)
{
    auto place = std::make_shared<sClipPlace>();
    const cMovieClip* step = &clip;
    for (; step->Parent != nullptr; step = step->Parent)
        place->Names.push_back(step->PlacedName);
    std::reverse(place->Names.begin(), place->Names.end());
    place->Root = step->Variables;
    return place;
}

}  // namespace

cMovieClip::cMovieClip(sPlayerContext& context, const cTimeline& timeline, cMovieClip* parent, int nesting)
    : Parent(parent), Context(context), Timeline(timeline), Nesting(nesting), Made(context.ClipsMade++)
{
    ++Context.ClipCount;
    Variables->Clip = this;
    Variables->SetPrototype(Context.ClipPrototype);
    if (parent == nullptr)
        RootPlacement = std::make_unique<sDisplayObject>();
}

cMovieClip::~cMovieClip()
{
    for (auto& [depth, object] : DisplayList)
        LeaveStage(object);
    // Scripts may still hold the variables object; it no longer names a clip.
    Variables->Clip = nullptr;
    --Context.ClipCount;
}

void cMovieClip::Start()
{
    if (Current < 0 && FrameCount() > 0) {
        Current = 0;
        ApplyFrame(0, true);
    }
}

void cMovieClip::Advance()
{
    // Taking clips off the stage keeps them among the removed clips, and
    // no script runs here: every clip collected lives through the tick.
    for (cMovieClip* clip : ClipsNewestFirst()) {
        if (!clip->OnStage() || clip->Unloading)
            continue;
        clip->QueueClipEvent(ClipEvent::EnterFrame);
        clip->StepTimeline();
    }
}

void cMovieClip::StepTimeline()
{
    if (!Playing)
        Context.Sounds->StopStream(SoundOwner());
    if (!Playing || FrameCount() <= 1)
        return;
    if (Current + 1 < FrameCount()) {
        ++Current;
        ApplyFrame(Current, true);
    } else {
        MoveTo(0);
    }
}

std::vector<cMovieClip*> cMovieClip::ClipsNewestFirst()
{
    std::vector<cMovieClip*> clips;
    CollectOnStage(clips);
    std::sort(clips.begin(), clips.end(), [](const cMovieClip* a, const cMovieClip* b) { return a->Made > b->Made; });
    return clips;
}

void cMovieClip::CollectOnStage(std::vector<cMovieClip*>& clips)
{
    clips.push_back(this);
    for (auto& [depth, object] : DisplayList) {
        if (object.Clip)
            object.Clip->CollectOnStage(clips);
    }
}

void cMovieClip::QueueClipEvent(uint32_t event)
{
    QueueEvent(Placement(), event, Stage);
}

void cMovieClip::GotoFrame(int frame)
{
    // A clip taken off the stage no longer moves.
    if (FrameCount() == 0 || !OnStage())
        return;
    frame = std::clamp(frame, 0, FrameCount() - 1);
    if (frame == Current)
        return;
    // After a jump, a stream goes on from the new frame's block.
    if (frame != Current + 1)
        Context.Sounds->StopStream(SoundOwner());
    MoveTo(frame);
}

void cMovieClip::MoveTo(int frame)
{
    int from = Current + 1;
    if (frame < Current) {
        RemoveObjectsNotIn(frame);
        from = 0;
    }
    for (int f = from; f <= frame; ++f)
        ApplyFrame(f, f == frame);
    Current = frame;
}

void cMovieClip::RemoveObjectsNotIn(int frame)
{
    // Which placement each depth shows at frame.
    std::map<int, sPlacement> shown;
    const std::vector<uint8_t>& body = Context.Movie->File.Body;
    for (int f = 0; f <= frame; ++f) {
        for (const sSwfTag& tag : Timeline.Frames[static_cast<size_t>(f)].Tags) {
            const uint8_t* data = body.data() + tag.Offset;
            sPlaceObject place;
            uint16_t depth = 0;
            if (IsPlaceTag(tag.Code) &&
                ReadPlaceObject(tag.Code, data, tag.Length, place)) {
                auto existing = shown.find(place.Depth);
                const sCharacter* character = CharacterAt(place, f);
                if (PlacesAnew(place, existing != shown.end(), Context.Movie->File.Version)) {
                    shown.insert_or_assign(place.Depth, sPlacement{f, place.CharacterId, character});
                } else if (place.Move && existing != shown.end() &&
                           TakesCharacter(existing->second.Character, character)) {
                    existing->second.Id = place.CharacterId;
                    existing->second.Character = character;
                }
            } else if ((tag.Code == SwfTag::RemoveObject || tag.Code == SwfTag::RemoveObject2) &&
                       ReadRemoveObject(tag.Code, data, tag.Length, depth)) {
                shown.erase(depth);
            }
        }
    }
    // What stands at script depths stays.
    for (auto object = DisplayList.begin(); object != DisplayList.end() && object->first < ScriptDepthOffset;) {
        auto placement = shown.find(object->first);
        if (placement != shown.end() && placement->second == sPlacement::Of(object->second)) {
            ++object;
            continue;
        }
        object = Remove(object);
    }
}

void cMovieClip::ApplyFrame(int frame, bool runScripts)
{
    const std::vector<uint8_t>& body = Context.Movie->File.Body;
    if (Parent == nullptr) {
        Context.MovieFrame = frame;  // the root's tags: see CharacterAt
        Context.FurthestMovieFrame = std::max(Context.FurthestMovieFrame, frame);
    }
    const std::vector<sSwfTag>& tags = Timeline.Frames[static_cast<size_t>(frame)].Tags;
    // The init actions of a frame come before everything else in it.
    for (const sSwfTag& tag : tags) {
        if (tag.Code != SwfTag::DoInitAction)
            continue;
        cBitReader reader(body.data() + tag.Offset, tag.Length);
        uint16_t sprite = reader.U16();
        if (!reader.Overrun() && Context.InitializedSprites.insert(sprite).second)
            QueueScript({this, Stage, body.data() + tag.Offset + 2, tag.Length - 2}, eScriptPriority::Init);
    }
    // Replayed after going back, the frame finds the objects that stayed
    // from its placements standing already: its removals at their depths
    // came before those placements and concern objects that are gone.
    std::vector<int> stayed;
    for (const auto& [depth, object] : DisplayList)
        if (object.PlacedFrame == frame)
            stayed.push_back(depth);
    // The other tags in their order: a frame script queued before a
    // placement runs before the new clip's first frame.
    for (const sSwfTag& tag : tags) {
        const uint8_t* data = body.data() + tag.Offset;
        switch (tag.Code) {
        case SwfTag::PlaceObject:
        case SwfTag::PlaceObject2:
        case SwfTag::PlaceObject3: {
            sPlaceObject place;
            if (ReadPlaceObject(tag.Code, data, tag.Length, place))
                Place(place, data, frame);
            break;
        }
        case SwfTag::RemoveObject:
        case SwfTag::RemoveObject2: {
            uint16_t depth = 0;
            auto found = ReadRemoveObject(tag.Code, data, tag.Length, depth) ? DisplayList.find(depth)
                                                                            : DisplayList.end();
            bool standsFromHere = std::find(stayed.begin(), stayed.end(), depth) != stayed.end();
            if (found != DisplayList.end() && !PlacedAfter(found->second, frame) && !standsFromHere)
                Remove(found);
            break;
        }
        case SwfTag::SetBackgroundColor:
            if (tag.Length >= 3 && !Context.Background)
                Context.Background = (uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2];
            break;
        case SwfTag::DoAction:
            if (runScripts)
                QueueScript({this, Stage, data, tag.Length});
            break;
        case SwfTag::StartSound:
        case SwfTag::StartSound2:
        case SwfTag::SoundStreamHead:
        case SwfTag::SoundStreamHead2:
        case SwfTag::SoundStreamBlock:
            ApplySoundTag(tag, runScripts);
            break;
        default:
            break;
        }
    }
}

const sCharacter* cMovieClip::CharacterAt(const sPlaceObject& place, int frame) const
{
    if (!place.HasCharacter)
        return nullptr;
    return Context.Movie->Characters.Find(place.CharacterId, Parent == nullptr ? frame : Context.MovieFrame);
}

void cMovieClip::Place(const sPlaceObject& place, const uint8_t* data, int frame)
{
    auto existing = DisplayList.find(place.Depth);
    std::optional<sPlacement> standing;
    if (existing != DisplayList.end()) {
        if (PlacedAfter(existing->second, frame))
            return;
        standing = sPlacement::Of(existing->second);
    }
    const sCharacter* character = CharacterAt(place, frame);
    // Replaying the timeline after going back reaches the tags that placed
    // the objects that stayed: they only take the placement's attributes.
    bool stayed = standing && place.HasCharacter && *standing == sPlacement{frame, place.CharacterId, character};
    int version = Context.Movie->File.Version;
    if (!stayed && PlacesAnew(place, standing.has_value(), version)) {
        if (standing)
            Remove(existing, false);  // the object it replaces leaves without its unload events
        sDisplayObject object;
        object.CharacterId = place.CharacterId;
        object.Character = character;
        object.PlacedFrame = frame;
        ApplyPlacement(object, place);
        // Clip actions are for sprites: buttons hear none.
        bool button = character != nullptr && character->Kind() == eCharacterKind::Button;
        if (place.ClipActionsLength > 0 && !button)
            ReadClipActions(data + place.ClipActionsOffset, place.ClipActionsLength, version, object.ClipActions);
        InsertMade(place.Depth, std::move(object));
        return;
    }
    if (!standing || (!place.Move && !stayed))
        return;  // moving nothing, or a new placement without a character
    sDisplayObject& object = existing->second;
    if (place.Move && TakesCharacter(object.Character, character)) {
        object.CharacterId = place.CharacterId;
        object.Character = character;
    }
    ApplyPlacement(object, place);
    if (object.Clip)
        object.Clip->Name = object.Name;
}

std::unique_ptr<cMovieClip> cMovieClip::MakeClip(const cTimeline& timeline, int nesting)
{
    if (nesting >= MaxClipNesting || Context.ClipCount >= MaxClipCount)
        return nullptr;
    return std::make_unique<cMovieClip>(Context, timeline, this, nesting);
}

std::unique_ptr<cMovieClip> cMovieClip::MakeButton(const sButton& button)
{
    std::unique_ptr<cMovieClip> made = MakeClip(EmptyTimeline(), Nesting + 1);
    if (made != nullptr) {
        made->Variables = std::make_shared<cObject>(eObjectKind::Object, Context.ButtonPrototype);
        made->Variables->Clip = made.get();
        made->Button = &button;
    }
    return made;
}

void cMovieClip::InsertMade(int depth, sDisplayObject object)
{
    const sCharacter* character = object.Character;
    const sButton* button = character != nullptr ? character->As<sButton>() : nullptr;
    if (const cTimeline* sprite = character != nullptr ? character->As<cTimeline>() : nullptr)
        object.Clip = MakeClip(*sprite, Nesting + 1);
    else if (button != nullptr)
        object.Clip = MakeButton(*button);
    else if (const sEditTextDefinition* text = character != nullptr ? character->As<sEditTextDefinition>() : nullptr)
        object.TextField = MakeTextFieldObject(*Context.Movie, *text, Context.TextFieldPrototype);
    cMovieClip* clip = Insert(depth, std::move(object));
    if (clip != nullptr && button != nullptr)
        clip->ShowButtonState(ButtonState::Up);
}

void cMovieClip::ShowButtonState(uint8_t state)
{
    if (Button == nullptr || state == ButtonShown)
        return;
    ButtonShown = state;
    std::map<int, const sButtonRecord*> shown;
    for (const sButtonRecord& record : Button->Records)
        if ((record.States & state) != 0)
            shown.emplace(record.Depth, &record);
    for (auto object = DisplayList.begin(); object != DisplayList.end();) {
        auto record = shown.find(object->first);
        if (record != shown.end() && record->second->CharacterId == object->second.CharacterId) {
            shown.erase(record);
            ++object;
            continue;
        }
        object = Remove(object);
    }
    for (const auto& [depth, record] : shown) {
        const sCharacter* character = Context.Movie->Characters.Find(record->CharacterId, Context.MovieFrame);
        if (character == nullptr)
            continue;
        sDisplayObject object;
        object.CharacterId = record->CharacterId;
        object.Character = character;
        object.Matrix = record->Matrix;
        object.ColorTransform = Button->HasColorTransform ? Button->ColorTransform : record->ColorTransform;
        object.Filters = record->Filters;
        object.BlendMode = BlendModeOf(record->BlendMode);
        InsertMade(depth, std::move(object));
    }
}

void cMovieClip::QueueButtonActions(uint16_t condition)
{
    // Transitions with sounds, in the order the button's sounds are kept.
    const uint16_t sounding[] = {ButtonCondition::OverUpToIdle, ButtonCondition::IdleToOverUp,
                                 ButtonCondition::OverUpToOverDown, ButtonCondition::OverDownToOverUp};
    for (size_t i = 0; Button != nullptr && i < std::size(sounding); ++i) {
        if ((condition & sounding[i]) && Button->Sounds.Transitions[i].SoundId != 0)
            StartSound(Button->Sounds.Transitions[i]);
    }
    QueueButtonActionsWhere([condition](const sButtonAction& action) {
        return (action.Conditions & condition) != 0 && action.KeyCode == 0;
    });
}

void cMovieClip::QueueButtonKeyActions(uint8_t key)
{
    QueueButtonActionsWhere([key](const sButtonAction& action) { return action.KeyCode == key; });
}

template <typename tWanted>
void cMovieClip::QueueButtonActionsWhere(tWanted wanted)
{
    if (Button == nullptr || Parent == nullptr)
        return;
    for (const sButtonAction& action : Button->Actions)
        if (wanted(action))
            Parent->QueueScript({Parent, Parent->Stage, action.Actions, action.Length});
}

cMovieClip* cMovieClip::Insert(int depth, sDisplayObject object,
                               const std::function<void(cMovieClip&)>& beforeFirstFrame)
{
    auto existing = DisplayList.find(depth);
    if (existing != DisplayList.end())
        Remove(existing);
    sDisplayObject& placed = DisplayList.emplace(depth, std::move(object)).first->second;
    if (cTextField* field = TextFieldOf(cValue::Object(placed.TextField)))
        field->Enter(*this, depth, placed.Name);
    cMovieClip* clip = placed.Clip.get();
    if (clip == nullptr)
        return nullptr;
    if (placed.Name.empty() && !placed.MadeByScript)
        placed.Name = "instance" + std::to_string(++Context.InstancesNamed);
    clip->DisplayDepth = depth;
    clip->Name = placed.Name;
    clip->PlacedName = placed.Name;
    clip->QueueEvent(&placed, ClipEvent::Initialize, clip->Stage);
    // Methods of a class registered already are there at once.
    if (Context.MakeAsClass)
        Context.MakeAsClass(*clip, placed.CharacterId, eClassStep::Prototype);
    clip->QueueClassStep(placed.CharacterId, eClassStep::Prototype);
    clip->QueueEvent(&placed, ClipEvent::Construct, clip->Stage);
    clip->QueueClassStep(placed.CharacterId, eClassStep::Constructor);
    if (beforeFirstFrame) {
        beforeFirstFrame(*clip);
        auto still = DisplayList.find(depth);
        if (still == DisplayList.end() || still->second.Clip.get() != clip)
            return clip;
    }
    clip->Start();
    clip->QueueEvent(&placed, ClipEvent::Load, clip->Stage);
    return clip;
}

void cMovieClip::Discard(sDisplayObject& object, bool unload)
{
    LeaveStage(object, unload);
    if (object.Clip)
        Context.Removed.push_back(std::move(object.Clip));
}

void cMovieClip::LeaveStage(sDisplayObject& object, bool unload)
{
    if (cTextField* field = TextFieldOf(cValue::Object(object.TextField)))
        field->Leave();
    if (!object.Clip)
        return;
    cMovieClip& clip = *object.Clip;
    Context.Sounds->StopStream(clip.SoundOwner());
    if (unload)
        clip.QueueEvent(&object, ClipEvent::Unload, clip.Exists);
    if (clip.Stage)
        clip.Variables->FormerPlace = PlaceOf(clip);
    clip.Stage.reset();
    for (auto& [depth, child] : clip.DisplayList)
        LeaveStage(child, unload);
}

void cMovieClip::QueueEvent(const sDisplayObject* object, uint32_t event, const std::shared_ptr<const bool>& alive)
{
    eScriptPriority priority = PriorityOf(event);
    if (object != nullptr) {
        for (const sClipAction& action : object->ClipActions) {
            if (action.Events & event)
                QueueScript({this, alive, action.Actions, action.Length}, priority);
        }
    }
    // The first frame's scripts, which run before the load event, may
    // give the clip its onLoad.
    const char* handler = HandlerOf(event);
    if (handler != nullptr &&
        (event == ClipEvent::Load || Variables->Lookup(handler, Context.Movie->File.Version) != nullptr))
        QueueScript({this, alive, nullptr, 0, handler}, priority);
}

void cMovieClip::QueueClassStep(uint16_t sprite, eClassStep step)
{
    bool exported = false;
    for (const cMovieDefinition::sExport& entry : Context.Movie->Exports)
        exported = exported || (sprite != 0 && entry.Character == sprite);
    if (!exported)
        return;
    sPendingScript script{this, Stage, nullptr, 0};
    script.ClassStep = step;
    script.ClassSprite = sprite;
    QueueScript(script, eScriptPriority::Construct);
}

void cMovieClip::QueueScript(const sPendingScript& script, eScriptPriority priority)
{
    Context.Scripts.Push(script, priority);
}

std::vector<sFrameScript> cMovieClip::FrameScripts(int frame) const
{
    std::vector<sFrameScript> scripts;
    if (frame < 0 || frame >= FrameCount())
        return scripts;
    const std::vector<uint8_t>& body = Context.Movie->File.Body;
    for (const sSwfTag& tag : Timeline.Frames[static_cast<size_t>(frame)].Tags) {
        if (tag.Code == SwfTag::DoAction)
            scripts.push_back({body.data() + tag.Offset, tag.Length});
    }
    return scripts;
}

void cMovieClip::StepFrame(int step)
{
    Playing = false;
    int target = Current + step;
    if (target >= 0 && target < FrameCount())
        GotoFrame(target);
}

cMovieClip* cMovieClip::ChildNamed(const std::string& name) const
{
    for (const auto& [depth, object] : DisplayList) {
        if (object.Clip && SameLetters(object.Name, name))
            return object.Clip.get();
    }
    return nullptr;
}

tObjectRef cMovieClip::TextFieldNamed(const std::string& name) const
{
    for (const auto& [depth, object] : DisplayList) {
        if (object.TextField && SameLetters(object.Name, name))
            return object.TextField;
    }
    return nullptr;
}

bool cMovieClip::GraphicNamed(const std::string& name) const
{
    for (const auto& [depth, object] : DisplayList) {
        // Characters the player does not know (videos) are not taken for graphics.
        bool graphic = object.Character != nullptr && !object.Clip && !object.TextField;
        if (graphic && !object.Name.empty() && SameLetters(object.Name, name))
            return true;
    }
    return false;
}

bool cMovieClip::InsertTextField(int depth, const std::string& name, const tObjectRef& field)
{
    if (!IsDisplayDepth(depth))
        return false;
    sDisplayObject object;
    object.Name = name;
    object.MadeByScript = true;
    object.TextField = field;
    Insert(depth, std::move(object));
    return true;
}

bool cMovieClip::InsertBitmap(int depth, std::shared_ptr<cScriptBitmap> bitmap, bool smoothed)
{
    if (!IsDisplayDepth(depth))
        return false;
    sDisplayObject object;
    object.MadeByScript = true;
    object.Bitmap = std::move(bitmap);
    object.SmoothBitmap = smoothed;
    Insert(depth, std::move(object));
    return true;
}

void cMovieClip::RemoveAt(int depth)
{
    auto found = DisplayList.find(depth);
    if (found != DisplayList.end())
        Remove(found);
}

sDisplayObject* cMovieClip::Placement() const
{
    if (Parent == nullptr)
        return RootPlacement.get();
    if (!OnStage())
        return nullptr;
    if (PlacementKnown && KnownAt == Parent->ListRemovals && KnownPlacement->first == DisplayDepth &&
        KnownPlacement->second.Clip.get() == this)
        return &KnownPlacement->second;
    auto found = Parent->DisplayList.find(DisplayDepth);
    if (found == Parent->DisplayList.end() || found->second.Clip.get() != this)
        return nullptr;
    KnownPlacement = found;
    KnownAt = Parent->ListRemovals;
    PlacementKnown = true;
    return &found->second;
}

cMovieClip* cMovieClip::Duplicate(const std::string& name, int depth)
{
    const sDisplayObject* placement = Placement();
    if (Parent == nullptr || placement == nullptr || !IsDisplayDepth(depth))
        return nullptr;
    sDisplayObject copy;
    copy.CharacterId = placement->CharacterId;
    copy.Character = placement->Character;
    copy.Matrix = placement->Matrix;
    copy.ScriptScale = placement->ScriptScale;
    copy.ColorTransform = placement->ColorTransform;
    copy.ClipActions = placement->ClipActions;
    copy.Name = name;
    copy.MadeByScript = true;
    copy.Clip = Parent->MakeClip(Timeline, Nesting);
    if (!copy.Clip)
        return nullptr;
    if (Drawing != nullptr)
        copy.Clip->Drawing = std::make_unique<cClipDrawing>(*Drawing);
    return Parent->Insert(depth, std::move(copy));
}

bool cMovieClip::DuplicateTextField(int fromDepth, const std::string& name, int depth)
{
    auto found = DisplayList.find(fromDepth);
    if (found == DisplayList.end() || !found->second.TextField || !IsDisplayDepth(depth))
        return false;
    const sDisplayObject& source = found->second;
    const sEditTextDefinition* text = source.Character != nullptr ? source.Character->As<sEditTextDefinition>() : nullptr;
    sDisplayObject copy;
    if (text != nullptr) {
        copy.TextField = MakeTextFieldObject(*Context.Movie, *text, Context.TextFieldPrototype);
    } else {
        auto field = std::make_shared<cTextField>(nullptr, DefaultTextFormat(), Context.Movie->File.Version);
        field->Bounds = TextFieldOf(cValue::Object(source.TextField))->Bounds;
        copy.TextField = WrapTextField(std::move(field), Context.TextFieldPrototype);
    }
    copy.CharacterId = source.CharacterId;
    copy.Character = source.Character;
    copy.Matrix = source.Matrix;
    copy.ScriptScale = source.ScriptScale;
    copy.ColorTransform = source.ColorTransform;
    copy.Name = name;
    copy.MadeByScript = true;
    Insert(depth, std::move(copy));
    return true;
}

cMovieClip* cMovieClip::CreateEmptyChild(const std::string& name, int depth)
{
    return MakeChild(EmptyTimeline(), 0, nullptr, name, depth);
}

cMovieClip* cMovieClip::AttachSprite(const std::string& exportName, const std::string& name, int depth,
                                     const std::function<void(cMovieClip&)>& beforeFirstFrame)
{
    uint16_t id = Context.Exported(exportName);
    const sCharacter* character = Context.Movie->Characters.Find(id, Context.MovieFrame);
    const cTimeline* sprite = character != nullptr ? character->As<cTimeline>() : nullptr;
    return sprite != nullptr ? MakeChild(*sprite, id, character, name, depth, beforeFirstFrame) : nullptr;
}

cMovieClip* cMovieClip::MakeChild(const cTimeline& timeline, uint16_t characterId, const sCharacter* character,
                                  const std::string& name, int depth,
                                  const std::function<void(cMovieClip&)>& beforeFirstFrame)
{
    if (!OnStage() || !IsDisplayDepth(depth))
        return nullptr;
    sDisplayObject object;
    object.CharacterId = characterId;
    object.Character = character;
    object.Name = name;
    object.MadeByScript = true;
    object.Clip = MakeClip(timeline, Nesting + 1);
    if (!object.Clip)
        return nullptr;
    return Insert(depth, std::move(object), beforeFirstFrame);
}

bool cMovieClip::RemoveFromParent()
{
    sDisplayObject* placement = Placement();
    if (Parent == nullptr || placement == nullptr || Unloading || DisplayDepth < ScriptDepthOffset ||
        DisplayDepth > MaxRemovableDepth)
        return false;
    // The clip lives on among the removed clips until the frame's scripts are done.
    Parent->Remove(Parent->DisplayList.find(DisplayDepth));
    return true;
}

bool cMovieClip::SwapDepths(int depth)
{
    if (!IsDisplayDepth(depth))
        return false;
    if (Parent == nullptr) {
        DisplayDepth = depth;  // the root has no siblings: it only takes the depth
        return true;
    }
    if (Placement() == nullptr || Unloading)
        return false;
    std::map<int, sDisplayObject>& list = Parent->DisplayList;
    ++Parent->ListRemovals;
    auto mine = list.extract(DisplayDepth);
    auto other = list.find(depth);
    if (other != list.end()) {
        auto theirs = list.extract(other);
        theirs.key() = DisplayDepth;
        if (theirs.mapped().Clip)
            theirs.mapped().Clip->DisplayDepth = DisplayDepth;
        cTextField* field = theirs.mapped().TextField ? TextFieldOf(cValue::Object(theirs.mapped().TextField)) : nullptr;
        if (field != nullptr)
            field->MoveTo(DisplayDepth);
        list.insert(std::move(theirs));
    }
    mine.key() = depth;
    // Moved by a script, the clip no longer follows the timeline's moves.
    mine.mapped().TransformedByScript = mine.mapped().TransformedByScript || depth != DisplayDepth;
    DisplayDepth = depth;
    list.insert(std::move(mine));
    return true;
}

size_t cMovieClip::MovieSize() const
{
    // The header and the body as read (compressed movies count unpacked).
    return Context.Movie->File.Body.size() + 8;
}
