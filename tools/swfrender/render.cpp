#include "tools/swfrender/render.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "player/control/acm_mp3_stream.h"
#include "player/control/movie_painting.h"
#include "player/control/movie_text.h"
#include "player/movie_player.h"
#include "player/render/stage.h"
#include "player/swf/unsupported_scripts.h"
#include "tools/swfrender/bitmap_file.h"
#include "tools/swfrender/output_file.h"
#include "tools/swfrender/wave_file.h"

namespace {

// A side of the movie's frame in pixels, within the bounds of a picture.
int FrameSide(int32_t low, int32_t high)
{
    double pixels = (static_cast<double>(high) - low) / TwipsPerPixel;
    return static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(MaxPictureSide)));
}

int Fail(const std::string& message)
{
    fprintf(stderr, "swfrender: %s\n", message.c_str());
    return 1;
}

// The sound written with a picture lasts this long at most.
constexpr double MostAudioSeconds = 600;

// Collects the movie's sound as it plays: after each frame that takes
// time, the mix of a frame's time.
class cAudioCapture {
public:
    explicit cAudioCapture(double framesPerSecond) : FramesPerTick(MixRate / framesPerSecond) {}

    void AfterFrame(cMoviePlayer& movie)
    {
        Owed += FramesPerTick;
        auto frames = static_cast<size_t>(Owed);
        Owed -= static_cast<double>(frames);
        size_t start = Samples.size();
        Samples.resize(start + 2 * frames);
        movie.Sound().Mixer().Mix(Samples.data() + start, frames);
    }
    const std::vector<int16_t>& Mix() const { return Samples; }

private:
    double FramesPerTick;
    double Owed = 0;
    std::vector<int16_t> Samples;
};

}  // namespace

int RenderMovie(const sRenderOptions& options)
{
    // The same command draws the same picture: the movie's clock runs with
    // the frames played, and its random numbers come from a fixed seed.
    long played = 0;
    double frameMs = 0;
    std::mt19937 random(1);
    sScriptHooks hooks;
    hooks.Time = [&played, &frameMs] { return played * frameMs; };
    hooks.Random = [&random](uint32_t limit) { return limit == 0 ? 0 : static_cast<uint32_t>(random() % limit); };
    cMoviePlayer movie(std::move(hooks));
    movie.Sound().SetMp3Decoders(MakeAcmMp3Stream);

    std::string error;
    if (!movie.LoadFile(options.Movie, error))
        return Fail(error);
    std::string unsupported = UnsupportedScriptsNote(movie.Movie()->File);
    if (!unsupported.empty())
        fprintf(stderr, "swfrender: %s: %s\n", NarrowText(options.Movie, eTextCoding::Utf8).c_str(), unsupported.c_str());
    frameMs = 1000 / std::max(movie.FrameRate(), 1.0);
    int version = movie.Version();
    for (const auto& variable : options.Variables)
        movie.SetVariable(NarrowText(variable.first, MovieTextCoding(version)), NarrowText(variable.second, MovieTextCoding(version)));
    cAudioCapture audio(std::max(movie.FrameRate(), 1.0));
    bool writesAudio = !options.Audio.empty();
    if (writesAudio && options.Frame * frameMs > MostAudioSeconds * 1000)
        return Fail("the sound of " + std::to_string(options.Frame) + " frames lasts longer than " +
                    std::to_string(static_cast<int>(MostAudioSeconds / 60)) + " minutes");
    // Frames that catch up with the stream sound take no time.
    for (played = 0; played < options.Frame; ++played) {
        movie.Tick();
        if (writesAudio && movie.FramesBehindSound() == 0)
            audio.AfterFrame(movie);
    }
    if (writesAudio && !WriteOutputFile(options.Audio, WaveFileBytes(audio.Mix()), error))
        return Fail(error);
    for (const sMouseStep& step : options.Mouse) {
        movie.MouseMove(movie.Frame().XMin + step.X * static_cast<int32_t>(TwipsPerPixel),
                        movie.Frame().YMin + step.Y * static_cast<int32_t>(TwipsPerPixel));
        if (step.Down)
            movie.MouseDown();
    }

    sTwipsRect frame = movie.Frame();
    int width = options.Width > 0 ? options.Width : FrameSide(frame.XMin, frame.XMax);
    int height = options.Height > 0 ? options.Height : FrameSide(frame.YMin, frame.YMax);
    cMoviePainter painter;
    painter.Attach(movie);
    painter.Update();
    const cFrameBuffer* picture = painter.Picture(width, height);
    if (picture == nullptr)
        return Fail("the picture of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels cannot be drawn");
    if (!WriteBitmapFile(options.Output, *picture, error))
        return Fail(error);
    return 0;
}
