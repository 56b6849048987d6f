// Drawing speed of the renderer on a 1920 × 1080 stage holding 500
// shapes of 20 edges each (straight lines and curves by turns, solid fills
// with alpha):
//  - milliseconds per frame drawing the same frame again and again;
//  - where the time goes: the same shapes shrunk to a few pixels (the cost
//    of a shape apart from its pixels) and the background alone;
//  - the share of one core used while such a movie plays at 30 frames per
//    second, its shapes moving every frame: worked out from the time per
//    frame, and measured as process CPU time over seconds of playback;
//  - the same number of shapes, each of three stars one inside the other
//    with fills and lines, in three style layers and in one: milliseconds
//    per frame of each and how many times as long the layers take;
//  - a stage of 800 × 600 pixels with 50 text fields of the system's font
//    whose texts change every frame: milliseconds per frame laying them
//    out and drawing them.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/star_shapes.h"
#include "movie_writer/action_writer.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/shape_writer.h"
#include "movie_writer/swf_writer.h"
#include "movie_writer/text_writer.h"
#include "player/control/gdi_device_fonts.h"
#include "player/control/movie_painting.h"
#include "player/movie_player.h"
#include "player/render/draw_list.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/stage.h"

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int Shapes = 500;
constexpr int TimedFrames = 50;
constexpr int FramesPerSecond = 30;
constexpr int PlaybackSeconds = 5;
constexpr double ShrinkFactor = 1 / 50.0;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ProcessCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Two frames: the stars in their places, then each moved a little.
std::string BenchMovie(double& area)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> x(0, Width * 20), y(0, Height * 20);
    std::string shapes, first, second;
    for (uint16_t id = 1; id <= Shapes; ++id) {
        shapes += StarShape(id, random, area);
        int32_t left = x(random);
        sTestPlacement place = StarPlacement(id, left, y(random));
        first += FullPlaceObject(place);
        place.CharacterId = -1;
        place.Move = true;
        place.Matrix->X += 200;
        second += FullPlaceObject(place);
    }
    sTestMovie movie;
    movie.Width = Width * 20;
    movie.Height = Height * 20;
    movie.FrameRate = FramesPerSecond << 8;
    movie.FrameCount = 2;
    movie.Tags = BackgroundColor(0x202830) + shapes + first + ShowFrame() + second + ShowFrame() + Tag(0, "");
    return MovieFile(movie);
}

// Milliseconds per frame drawing list TimedFrames times with threads
// threads.
double DrawingMs(const tDrawList& list, const sAffine& stage, cFrameBuffer& picture, int threads = 1)
{
    cFrameRenderer renderer(threads);
    renderer.Render(list, stage, 0x202830, picture);  // warms up
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < TimedFrames; ++frame)
        renderer.Render(list, stage, 0x202830, picture);
    return SecondsSince(start) * 1000 / TimedFrames;
}

// Plays the movie at its frame rate for PlaybackSeconds, drawing every
// frame and copying it as the control does; the share of one core used.
// Frames that fall behind are played at once, as the control catches up.
double PlaybackCoreShare(cMoviePlayer& movie)
{
    cMoviePainter painter;
    painter.Attach(movie);
    // A bitmap of the screen's format stands in for the window.
    HDC screen = CreateCompatibleDC(nullptr);
    HDC desktop = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(desktop, Width, Height);
    ReleaseDC(nullptr, desktop);
    HGDIOBJ former = SelectObject(screen, bitmap);
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ProcessCpuSeconds();
    int played = 0, drawn = 0;
    while (SecondsSince(start) < PlaybackSeconds) {
        movie.Tick();
        ++played;
        if (painter.Update()) {
            painter.Paint(screen, RECT{0, 0, Width, Height});
            ++drawn;
        }
        double wait = static_cast<double>(played) / FramesPerSecond - SecondsSince(start);
        if (wait > 0)
            Sleep(static_cast<DWORD>(wait * 1000));
    }
    double wall = SecondsSince(start), cpu = ProcessCpuSeconds() - cpuStart;
    SelectObject(screen, former);
    DeleteObject(bitmap);
    DeleteDC(screen);
    printf("  played %d frames in %.2f s, %d of them drawn (%.1f drawn per second)\n", played, wall, drawn,
           drawn / wall);
    return cpu / wall;
}

constexpr int StarLayers = 3;

// Shapes of StarLayers stars one inside the other, each filled and
// outlined, at the same places as BenchMovie's: each star in a style
// layer of its own, or all in one.
std::string LayeredMovie(bool layered)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> x(0, Width * 20), y(0, Height * 20);
    std::string tags;
    double area = 0;
    for (uint16_t id = 1; id <= Shapes; ++id) {
        double radius = StarRadius(random);
        cShapeBuilder shape;
        for (int layer = 0; layer < StarLayers; ++layer) {
            if (layered && layer > 0)
                shape.NewStyles();
            uint32_t fill = shape.SolidFill(StarColor(random)), line = shape.Line(40, StarColor(random));
            AddStar(shape, radius * (1 - 0.3 * layer), fill, line, area);
        }
        tags += StarTag(shape, id, radius) + FullPlaceObject(StarPlacement(id, x(random), y(random)));
    }
    sTestMovie movie;
    movie.Width = Width * 20;
    movie.Height = Height * 20;
    movie.Tags = BackgroundColor(0x202830) + tags + ShowFrame() + Tag(0, "");
    return MovieFile(movie);
}

// Milliseconds per frame drawing the first frame of file; negative when
// it cannot be loaded.
double MovieDrawingMs(const std::string& file, cFrameBuffer& picture)
{
    cMoviePlayer movie{sScriptHooks()};
    std::string error;
    if (!movie.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) {
        fprintf(stderr, "render_bench: %s\n", error.c_str());
        return -1;
    }
    movie.Tick();
    cShapeLibrary library(*movie.Movie());
    return DrawingMs(BuildDrawList(*movie.Root(), library), FitStage(movie.Frame(), Width, Height), picture);
}

void MeasureLayers(cFrameBuffer& picture)
{
    double layered = MovieDrawingMs(LayeredMovie(true), picture);
    double single = MovieDrawingMs(LayeredMovie(false), picture);
    printf("render_bench: %d shapes of %d stars with fills and lines on a %dx%d stage, one thread\n", Shapes,
           StarLayers, Width, Height);
    printf("  in %d style layers:       %8.2f ms per frame\n", StarLayers, layered);
    printf("  in one style layer:      %8.2f ms per frame\n", single);
    printf("  layers take %.2f times as long\n", layered / single);
}

constexpr int Fields = 50;

// Fields t1 to t50 in ten rows of five on a stage of 800 × 600 pixels,
// each showing "Score " and a number that a script of both frames changes.
std::string FieldMovie()
{
    std::string tags, script = SetVar("count", GetVar("count") + PushInt(1) + Op(0x47));
    for (int i = 1; i <= Fields; ++i) {
        sTestEditText field;
        field.Id = static_cast<uint16_t>(i);
        field.Right = 150 * 20;
        field.Bottom = 50 * 20;
        field.Variable = "t" + std::to_string(i);
        field.Border = true;
        field.ReadOnly = true;
        tags += DefineEditText(field);
        sTestPlacement place;
        place.Depth = field.Id;
        place.CharacterId = field.Id;
        place.Matrix = sTestMatrix();
        place.Matrix->X = (i - 1) % 5 * 160 * 20;
        place.Matrix->Y = (i - 1) / 5 * 60 * 20;
        tags += FullPlaceObject(place);
        script += SetVar(field.Variable, PushString("Score ") + GetVar("count") + PushInt(i) + Op(0x0C) + Op(0x47));
    }
    sTestMovie movie;
    movie.Width = 800 * 20;
    movie.Height = 600 * 20;
    movie.FrameCount = 2;
    movie.Tags = BackgroundColor(0xFFFFFF) + tags + DoAction(script) + ShowFrame() + DoAction(script) + ShowFrame() +
                 Tag(0, "");
    return MovieFile(movie);
}

// Milliseconds per frame of the fields' layout (the draw list) and drawing.
void MeasureFields()
{
    std::string file = FieldMovie(), error;
    cMoviePlayer movie{sScriptHooks()};
    cFrameBuffer picture;
    if (!movie.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error) || !picture.Resize(800, 600)) {
        fprintf(stderr, "render_bench: the field movie: %s\n", error.c_str());
        return;
    }
    cShapeLibrary library(*movie.Movie());
    library.UseDeviceFonts(std::make_shared<cGdiDeviceFonts>());
    cFrameRenderer renderer(1);
    sAffine stage = FitStage(movie.Frame(), 800, 600);
    double layout = 0, drawing = 0;
    for (int frame = -1; frame < TimedFrames; ++frame) {
        movie.Tick();
        auto start = std::chrono::steady_clock::now();
        tDrawList list = BuildDrawList(*movie.Root(), library);
        auto built = std::chrono::steady_clock::now();
        renderer.Render(list, stage, 0xFFFFFF, picture);
        if (frame < 0)
            continue;  // the first frame makes the glyphs
        layout += std::chrono::duration<double>(built - start).count();
        drawing += SecondsSince(built);
    }
    printf("render_bench: %d text fields changing every frame on an 800x600 stage, one thread\n", Fields);
    printf("  layout (draw list):      %8.2f ms per frame\n", layout * 1000 / TimedFrames);
    printf("  drawing:                 %8.2f ms per frame\n", drawing * 1000 / TimedFrames);
    printf("  together:                %8.2f ms per frame\n", (layout + drawing) * 1000 / TimedFrames);
}

}  // namespace

int main()
{
    double area = 0;
    std::string file = BenchMovie(area);
    cMoviePlayer movie{sScriptHooks()};
    std::string error;
    if (!movie.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) {
        fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    movie.Tick();
    cShapeLibrary library(*movie.Movie());
    tDrawList list = BuildDrawList(*movie.Root(), library);
    tDrawList shrunk = list;
    for (sDrawItem& item : shrunk) {
        item.Matrix.A *= ShrinkFactor;
        item.Matrix.D *= ShrinkFactor;
    }
    cFrameBuffer picture;
    if (!picture.Resize(Width, Height)) {
        fprintf(stderr, "render_bench: no %dx%d picture\n", Width, Height);
        return 1;
    }
    sAffine stage = FitStage(movie.Frame(), Width, Height);

    printf("render_bench: %d shapes of %d edges on a %dx%d stage, %zu items drawn, fills with alpha\n", Shapes,
           EdgesPerShape, Width, Height, list.size());
    double full = DrawingMs(list, stage, picture);
    double small = DrawingMs(shrunk, stage, picture);
    double background = DrawingMs({}, stage, picture);
    double twoThreads = DrawingMs(list, stage, picture, 2);
    printf("  whole frame:             %8.2f ms per frame (%d frames)\n", full, TimedFrames);
    printf("  whole frame, 2 threads:  %8.2f ms per frame: %.2f times as fast\n", twoThreads, full / twoThreads);
    printf("  shapes of a few pixels:  %8.2f ms per frame: %.1f us per shape apart from its pixels\n", small,
           (small - background) * 1000 / Shapes);
    printf("  background alone:        %8.2f ms per frame\n", background);
    printf("  pixels covered by shapes: about %.1f million: %.1f ns per covered pixel\n", area / 1e6,
           (full - small) * 1e6 / std::max(area, 1.0));
    printf("  at %d frames per second: %.0f%% of one core (ms per frame x %d / 1000)\n", FramesPerSecond,
           full * FramesPerSecond / 10, FramesPerSecond);
    double share = PlaybackCoreShare(movie);
    printf("  measured while playing: %.0f%% of one core (process CPU time over wall time)\n", share * 100);
    MeasureLayers(picture);
    MeasureFields();
    return 0;
}
