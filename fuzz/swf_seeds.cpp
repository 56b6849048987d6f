// Writes small generated seed movies for swf_fuzz into the folder given on
// the command line.
#include <cstdio>
#include <fstream>
#include <string>

#include "movie_writer/action_writer.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/filter_writer.h"
#include "movie_writer/sound_writer.h"
#include "movie_writer/swf_writer.h"

namespace {

void Write(const std::string& folder, const std::string& name, const sTestMovie& movie)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << MovieFile(movie);
}

}  // namespace

// One movie object is reused for all the seeds, so a field set for one file stays set for the next
// unless it is changed back. The order of the blocks below matters for that reason.
int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: swf_seeds FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    sTestMovie movie;
    // The timeline has three frames: something is placed at depth 1, the same depth is updated in
    // the frame labelled "next", and it is removed before the third.
    movie.Tags = Tag(9, "\x00\x00\x40") + PlaceObject2({1, 10}) + DoAction("a") + ShowFrame() +
                 PlaceObject2({1, -1, true, true, 20, 40}) + FrameLabel("next") + ShowFrame() + RemoveObject2(1) +
                 ShowFrame() + Tag(0, "");
    Write(folder, "frames.swf", movie);
    movie.Compressed = true;
    Write(folder, "compressed.swf", movie);
    movie.Compressed = false;
    // Sprite 5 has two frames of its own, and the main timeline shows two frames after placing it,
    // which gives the sprite time to advance. The data of tag 59 starts with the sprite's id as
    // two little-endian bytes, 05 00, hence the explicit length.
    movie.Tags = DefineSprite(5, 2, PlaceObject2({1, 9}) + ShowFrame() + RemoveObject2(1) + ShowFrame()) +
                 Tag(59, std::string("\x05\x00", 2) + "i") + PlaceObject2({2, 5, false, true, 0, 0, "clip"}) +
                 ShowFrame() + ShowFrame() + Tag(0, "");
    Write(folder, "sprite.swf", movie);
    std::vector<int16_t> tone = SineTone(440, 11025, 900, 0.5, true);
    sTestSoundInfo info;
    info.Loops = 2;
    // Each group of three is a position, a left level and a right level, so the sound pans from
    // right to left. SWF envelope positions count samples at 44.1 kHz, so 900 is reached after
    // about 20 ms.
    info.Envelope = {0, 0, 32768, 900, 32768, 0};
    // The tone is used twice: ADPCM-coded as sound 1, which StartSound triggers, and raw in the
    // stream blocks. The stream head must come before the blocks because it gives their format.
    movie.Tags = DefineSound(1, SoundFormatByte(1, 1, true), 900, AdpcmSamples(tone, 2, 3)) +
                 SoundStreamHead(SoundFormatByte(3, 1, true), 900) + StartSound(1, info) +
                 SoundStreamBlock(RawSamples(tone)) + ShowFrame() + SoundStreamBlock(RawSamples(tone)) + ShowFrame() +
                 Tag(0, "");
    Write(folder, "sounds.swf", movie);
    cShapeBuilder square;
    square.Rectangle(0, 0, 400, 400, square.SolidFill(0xFF3080E0));
    sTestPlacement place;
    place.CharacterId = 1;
    place.Matrix = sTestMatrix();
    place.Filters = FilterList({ShadowFilter(false, 0xFFFF0000, {8, 0, 0, 2}, 1),
                                BevelFilter(0xFFFFFFFF, 0xFF000000, {4, 0.8, 3, 1}, 2)});
    place.BlendMode = 3;
    // Filters, blend modes and BitmapData all need SWF 8. The value stays set for bitmap.swf
    // below.
    movie.Version = 8;
    movie.Tags = square.Tag(1, 0, 400, 0, 400) + FullPlaceObject(place) + ShowFrame() + Tag(0, "");
    Write(folder, "filters.swf", movie);
    // Arguments are pushed last first, then their count, the object and the method name, which
    // action 0x53 takes off the stack. This builds new flash.display.BitmapData(40, 30, true, 0).
    std::string bitmap = PushInt(0) + PushBoolean(true) + PushInt(30) + PushInt(40) + PushInt(4) +
                         GetMember(GetVar("flash"), "display") + PushString("BitmapData") + Op(0x53);
    // The bitmap is stored in b first because both calls fetch it by that name. Discard drops each
    // call's unused result so that the stack stays balanced.
    std::string script = SetVar("b", bitmap) +
                         Discard(CallMethod(GetVar("b"), "perlinNoise", {PushInt(10), PushInt(10), PushInt(2)})) +
                         Discard(CallMethod(GetVar("this"), "attachBitmap", {GetVar("b"), PushInt(1)}));
    movie.Tags = DoAction(script) + ShowFrame() + Tag(0, "");
    Write(folder, "bitmap.swf", movie);
    return 0;
}
