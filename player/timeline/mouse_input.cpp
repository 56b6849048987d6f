#include "player/timeline/mouse_input.h"

#include "player/actions/clip_geometry.h"
#include "player/actions/conversions.h"
#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

namespace {

constexpr uint32_t MouseClipEvents = ClipEvent::Press | ClipEvent::Release | ClipEvent::ReleaseOutside |
                                     ClipEvent::RollOver | ClipEvent::RollOut | ClipEvent::DragOver |
                                     ClipEvent::DragOut;
const char* const MouseHandlers[] = {"onPress",  "onRelease",  "onReleaseOutside", "onRollOver",
                                     "onRollOut", "onDragOver", "onDragOut"};

int VersionOf(const cMovieClip& clip)
{
    return clip.Movie().File.Version;
}

// A property scripts may set to false to turn the object's mouse handling off.
bool TurnedOff(const cMovieClip& clip, const char* property)
{
    const cValue* value = clip.Variables->Lookup(property, VersionOf(clip));
    return value != nullptr && !value->Is(eValueKind::Undefined) && !ToBoolean(*value, VersionOf(clip));
}

bool TakesMouse(const cMovieClip& clip)
{
    if (clip.Button != nullptr)
        return true;
    const sDisplayObject* placement = clip.Placement();
    if (placement != nullptr)
        for (const sClipAction& action : placement->ClipActions)
            if ((action.Events & MouseClipEvents) != 0)
                return true;
    for (const char* handler : MouseHandlers)
        if (clip.Variables->Lookup(handler, VersionOf(clip)) != nullptr)
            return true;
    return false;
}

// Whether the stage point lies on a shape of the button's hit state.
bool HitStateContains(const cMovieClip& button, const sAffine& toStage, double x, double y)
{
    const sPlayerContext& context = button.Shared();
    size_t edges = 0;
    for (const sButtonRecord& record : button.Button->Records) {
        if ((record.States & ButtonState::HitTest) == 0)
            continue;
        const sCharacter* character = context.Movie->Characters.Find(record.CharacterId, context.MovieFrame);
        if (character == nullptr)
            continue;
        if (character->As<cTimeline>() != nullptr) {
            // A sprite counts where the button shows it in its current state.
            auto shown = button.DisplayList.find(record.Depth);
            if (shown != button.DisplayList.end() && shown->second.Clip != nullptr &&
                shown->second.CharacterId == record.CharacterId && ClipContainsPoint(*shown->second.Clip, x, y, edges))
                return true;
            continue;
        }
        sAffine matrix = sAffine::From(record.Matrix).Then(toStage);
        if (CharacterContainsPoint(*character, 0, matrix, x, y, edges))
            return true;
    }
    return false;
}

// The topmost object under the stage point in clip, whose coordinates
// toStage takes to the stage's.
cMovieClip* TargetAt(cMovieClip& clip, const sAffine& toStage, double x, double y, int nesting)
{
    if (nesting > MaxClipNesting)
        return nullptr;
    for (auto entry = clip.DisplayList.rbegin(); entry != clip.DisplayList.rend(); ++entry) {
        sDisplayObject& object = entry->second;
        if (object.Clip == nullptr || !object.Visible || object.ClipDepth != 0)
            continue;
        cMovieClip& child = *object.Clip;
        sAffine matrix = sAffine::From(object.Matrix).Then(toStage);
        if (!TakesMouse(child)) {
            if (cMovieClip* inner = TargetAt(child, matrix, x, y, nesting + 1))
                return inner;
            continue;
        }
        if (TurnedOff(child, "enabled"))
            continue;
        size_t edges = 0;
        bool hit = child.Button != nullptr ? HitStateContains(child, matrix, x, y) : ClipContainsPoint(child, x, y, edges);
        if (hit)
            return &child;
    }
    return nullptr;
}

// What a target hears on a transition: a button its actions for the
// condition, then every target its clip event and handler.
void Notify(cMovieClip* target, uint32_t clipEvent, uint16_t buttonCondition)
{
    if (target == nullptr)
        return;
    target->QueueButtonActions(buttonCondition);
    target->QueueClipEvent(clipEvent);
}

void Show(cMovieClip* target, uint8_t state)
{
    if (target != nullptr)
        target->ShowButtonState(state);
}

// The field under the stage point in clip, whose coordinates toStage takes to the stage's.
tObjectRef FieldIn(cMovieClip& clip, const sAffine& toStage, double& x, double& y, int nesting)
{
    if (nesting > MaxClipNesting)
        return nullptr;
    for (auto entry = clip.DisplayList.rbegin(); entry != clip.DisplayList.rend(); ++entry) {
        sDisplayObject& object = entry->second;
        if (!object.Visible || object.ClipDepth != 0)
            continue;
        sAffine matrix = sAffine::From(object.Matrix).Then(toStage);
        if (object.Clip != nullptr) {
            if (tObjectRef field = FieldIn(*object.Clip, matrix, x, y, nesting + 1))
                return field;
            continue;
        }
        cTextField* field = TextFieldOf(cValue::Object(object.TextField));
        sAffine toField;
        if (field == nullptr || !Inverted(matrix, toField))
            continue;
        double fieldX = x, fieldY = y;
        Transform(toField, fieldX, fieldY);
        const sTwipsRect& box = field->Box();
        if (fieldX >= box.XMin && fieldX <= box.XMax && fieldY >= box.YMin && fieldY <= box.YMax) {
            x = fieldX;
            y = fieldY;
            return object.TextField;
        }
    }
    return nullptr;
}

}  // namespace

tObjectRef FieldAt(cMovieClip& root, double x, double y, double& fieldX, double& fieldY)
{
    const sDisplayObject* placement = root.Placement();
    fieldX = x;
    fieldY = y;
    return FieldIn(root, placement != nullptr ? sAffine::From(placement->Matrix) : sAffine(), fieldX, fieldY, 0);
}

void cMouseInput::Move(cMovieClip& root, int32_t x, int32_t y)
{
    X = x;
    Y = y;
    Update(root);
}

void cMouseInput::Press(cMovieClip& root)
{
    Update(root);
    Down = true;
    cMovieClip* hovered = Hovered.Get();
    if (hovered == nullptr)
        return;
    Pressed = Hovered;
    PressedOver = true;
    Notify(hovered, ClipEvent::Press, ButtonCondition::OverUpToOverDown);
    Show(hovered, ButtonState::Down);
}

void cMouseInput::Release(cMovieClip& root)
{
    Down = false;
    cMovieClip* pressed = Pressed.Get();
    Pressed = sTarget();
    if (pressed != nullptr && PressedOver) {
        Notify(pressed, ClipEvent::Release, ButtonCondition::OverDownToOverUp);
        Show(pressed, ButtonState::Over);
    } else if (pressed != nullptr) {
        Notify(pressed, ClipEvent::ReleaseOutside, ButtonCondition::OutDownToIdle);
        Show(pressed, ButtonState::Up);
        Hovered = sTarget();
    }
    Update(root);
}

bool cMouseInput::OverHandCursor() const
{
    cMovieClip* target = Down ? (PressedOver ? Pressed.Get() : nullptr) : Hovered.Get();
    return target != nullptr && !TurnedOff(*target, "useHandCursor");
}

void cMouseInput::Update(cMovieClip& root)
{
    const sDisplayObject* placement = root.Placement();
    sAffine toStage = placement != nullptr ? sAffine::From(placement->Matrix) : sAffine();
    cMovieClip* under = TargetAt(root, toStage, X, Y, 0);
    if (!Down) {
        SetHovered(under);
        return;
    }
    cMovieClip* pressed = Pressed.Get();
    if (pressed == nullptr || (under == pressed) == PressedOver)
        return;
    PressedOver = under == pressed;
    if (PressedOver)
        Notify(pressed, ClipEvent::DragOver, ButtonCondition::OutDownToOverDown);
    else
        Notify(pressed, ClipEvent::DragOut, ButtonCondition::OverDownToOutDown);
    Show(pressed, PressedOver ? ButtonState::Down : ButtonState::Over);
}

void cMouseInput::SetHovered(cMovieClip* clip)
{
    cMovieClip* hovered = Hovered.Get();
    if (clip == hovered)
        return;
    Notify(hovered, ClipEvent::RollOut, ButtonCondition::OverUpToIdle);
    Show(hovered, ButtonState::Up);
    Hovered = clip != nullptr ? sTarget{clip, clip->StageLife()} : sTarget();
    Notify(clip, ClipEvent::RollOver, ButtonCondition::IdleToOverUp);
    Show(clip, ButtonState::Over);
}
