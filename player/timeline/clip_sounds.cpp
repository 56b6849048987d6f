// The sounds of a clip's timeline: the event sounds its frames and its
// button transitions start, and its stream.
#include "player/timeline/movie_clip.h"

const std::shared_ptr<sSoundMix>& cMovieClip::SoundMix()
{
    if (Mix == nullptr)
        Mix = std::make_shared<sSoundMix>();
    return Mix;
}

uint32_t cMovieClip::StartSound(const sStartSound& start)
{
    const cMovieDefinition& movie = *Context.Movie;
    uint16_t id = start.ClassName.empty() ? start.SoundId : Context.Exported(start.ClassName);
    const sSound* sound = movie.Characters.Find<sSound>(id, Context.MovieFrame);
    if (sound == nullptr)
        return 0;
    return Context.Sounds->Start(id, *sound, start.Info, SoundOwner(), SoundMix());
}

void cMovieClip::ApplySoundTag(const sSwfTag& tag, bool played)
{
    const uint8_t* data = Context.Movie->File.Body.data() + tag.Offset;
    if (tag.Code == SwfTag::SoundStreamHead || tag.Code == SwfTag::SoundStreamHead2) {
        sStreamHead head;
        if (ReadStreamHead(data, tag.Length, head))
            Context.Sounds->StreamHead(SoundOwner(), head);
        return;
    }
    if (!played)
        return;
    if (tag.Code == SwfTag::SoundStreamBlock) {
        Context.Sounds->StreamBlock(SoundOwner(), data, tag.Length, SoundMix());
        return;
    }
    sStartSound start;
    if (ReadStartSound(tag.Code, data, tag.Length, start))
        StartSound(start);
}
