// Reads a movie and plays its timeline and scripts for a bounded number of
// frames, going back to the start once, so that every display tag, sprite,
// action and sound of the input is exercised: a frame's time of sound is
// mixed after each frame, and every fourth frame is drawn into a small
// picture (its layers, filters and bitmaps included).
#include <cstdint>
#include <string>
#include <vector>

#include "player/movie_player.h"
#include "player/render/draw_list.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sScriptHooks hooks;
    hooks.Time = [] { return 0.0; };
    hooks.Random = [](uint32_t) { return 0u; };
    cMoviePlayer player(hooks);
    std::string error;
    if (!player.Load(data, size, error))
        return 0;
    player.SetVariable("SS_RunCount", "1");
    std::vector<int16_t> sound(2 * MixRate / 12);
    cShapeLibrary shapes(*player.Movie());
    cFrameBuffer picture;
    picture.Resize(64, 48);
    for (int tick = 0; tick < 24; ++tick) {
        player.Tick();
        player.Sound().Mixer().Mix(sound.data(), sound.size() / 2);
        if (tick % 4 == 0)
            RenderFrame(BuildDrawList(*player.Root(), shapes), FitStage(player.Frame(), 64, 48), player.Background(),
                        picture);
        if (tick == 12)
            player.Rewind();
        if (tick == 13)
            player.Play();
    }
    return 0;
}
