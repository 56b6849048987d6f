#include "player/actions/display_removal.h"

#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

bool RemoveDisplayObject(const cValue& value)
{
    if (!value.Is(eValueKind::Object))
        return false;
    if (cMovieClip* clip = value.AsObject()->Clip)
        return clip->RemoveFromParent();
    cTextField* field = TextFieldOf(value);
    if (field == nullptr || !field->OnStage() || field->Depth() < ScriptDepthOffset ||
        field->Depth() > MaxRemovableDepth)
        return false;
    // The field's object lives on in this copy while the display list lets go of it.
    cValue keep = value;
    field->ParentClip()->RemoveAt(field->Depth());
    return true;
}
