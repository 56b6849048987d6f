// Drawing speed of filters and blend modes on a 1920 × 1080 stage: a clip
// of 200 stars (see star_shapes.h) spread over the whole stage, drawn into
// a layer of the stage's size and filtered or blended, in milliseconds per
// frame, one thread (a frame with layers is drawn by one). Then gradient
// noise painted into a script bitmap of 512 × 512, 4 octaves.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/star_shapes.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/swf_writer.h"
#include "player/bitmaps/bitmap_painting.h"
#include "player/movie_player.h"
#include "player/render/draw_list.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/stage.h"

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int Shapes = 200;
constexpr int TimedFrames = 30;
constexpr uint32_t Background = 0x202830;

std::string StarsMovie()
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> x(0, Width * 20), y(0, Height * 20);
    std::string tags;
    double area = 0;
    for (uint16_t id = 1; id <= Shapes; ++id) {
        tags += StarShape(id, random, area);
        int32_t left = x(random);
        tags += FullPlaceObject(StarPlacement(id, left, y(random)));
    }
    sTestMovie movie;
    movie.Width = Width * 20;
    movie.Height = Height * 20;
    movie.Version = 8;
    movie.Tags = BackgroundColor(Background) + tags + ShowFrame() + Tag(0, "");
    return MovieFile(movie);
}

// The list's items inside one layer of look.
tDrawList InLayer(const tDrawList& list, const sLayerLook& look)
{
    tDrawList layered;
    layered.push_back({eDrawKind::BeginLayer, nullptr, sAffine(), sColorMix(), std::make_shared<sLayerLook>(look)});
    layered.insert(layered.end(), list.begin(), list.end());
    layered.push_back({eDrawKind::EndLayer, nullptr, sAffine(), sColorMix(), nullptr});
    return layered;
}

double DrawingMs(const tDrawList& list, const sAffine& stage, cFrameBuffer& picture)
{
    cFrameRenderer renderer(1);
    renderer.Render(list, stage, Background, picture);  // warms up
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < TimedFrames; ++frame)
        renderer.Render(list, stage, Background, picture);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000 / TimedFrames;
}

sFilter Light(eFilterKind kind, double blur, int passes)
{
    sFilter filter;
    filter.Kind = kind;
    filter.BlurX = filter.BlurY = blur;
    filter.Passes = passes;
    filter.Strength = 2;
    filter.Distance = 4;
    filter.Angle = 0.785398;
    filter.Colors = {0xFFFFD040, 0xFF000000};
    return filter;
}

void MeasureNoise()
{
    auto budget = std::make_shared<cPixelBudget>();
    std::shared_ptr<cScriptBitmap> bitmap = cScriptBitmap::Make(512, 512, true, 0, budget);
    sPerlinNoise noise;
    noise.BaseX = noise.BaseY = 128;
    noise.Octaves = 4;
    for (bool fractal : {false, true}) {
        noise.Fractal = fractal;
        PerlinNoise(*bitmap, noise);  // warms up
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < TimedFrames; ++i) {
            noise.Seed = i;
            PerlinNoise(*bitmap, noise);
        }
        double ms = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000 /
                    TimedFrames;
        printf("  perlinNoise 512x512, 4 octaves, red, green and blue, %s: %8.2f ms\n",
               fractal ? "fractal" : "turbulence", ms);
    }
}

}  // namespace

int main()
{
    std::string file = StarsMovie(), error;
    cMoviePlayer movie{sScriptHooks()};
    cFrameBuffer picture;
    if (!movie.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error) ||
        !picture.Resize(Width, Height)) {
        fprintf(stderr, "effects_bench: %s\n", error.c_str());
        return 1;
    }
    movie.Tick();
    cShapeLibrary library(*movie.Movie());
    tDrawList list = BuildDrawList(*movie.Root(), library);
    sAffine stage = FitStage(movie.Frame(), Width, Height);
    printf("effects_bench: a clip of %d shapes over a %dx%d stage, one thread, %d frames each\n", Shapes, Width,
           Height, TimedFrames);
    double plain = DrawingMs(list, stage, picture);
    printf("  no layer:                    %8.2f ms per frame\n", plain);
    const struct {
        const char* Name;
        sLayerLook Look;
    } cases[] = {
        {"glow, blur 8, quality 1", {{Light(eFilterKind::Glow, 8, 1)}, eBlendMode::Normal}},
        {"glow, blur 8, quality 3", {{Light(eFilterKind::Glow, 8, 3)}, eBlendMode::Normal}},
        {"drop shadow, quality 1", {{Light(eFilterKind::DropShadow, 8, 1)}, eBlendMode::Normal}},
        {"bevel, quality 1", {{Light(eFilterKind::Bevel, 4, 1)}, eBlendMode::Normal}},
        {"blur 8, quality 1", {{Light(eFilterKind::Blur, 8, 1)}, eBlendMode::Normal}},
        {"blur 8, quality 3", {{Light(eFilterKind::Blur, 8, 3)}, eBlendMode::Normal}},
        {"layer alone", {{}, eBlendMode::Layer}},
        {"multiply", {{}, eBlendMode::Multiply}},
        {"overlay", {{}, eBlendMode::Overlay}},
    };
    for (const auto& test : cases) {
        double ms = DrawingMs(InLayer(list, test.Look), stage, picture);
        printf("  %-28s %8.2f ms per frame (%.2f beyond the plain frame)\n", test.Name, ms, ms - plain);
    }
    MeasureNoise();
    return 0;
}
