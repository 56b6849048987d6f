// Bitmaps in movies: decoding a 1024 × 768 picture stored as JPEG data and
// as lossless 32-bit pixels; drawing a 960 × 540 bitmap scaled to fill a
// 1920 × 1080 stage (smoothed), as it stands and faded by a colour
// transform, and a radial gradient over the whole stage, in milliseconds
// per frame.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "movie_writer/bitmap_writer.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/shape_writer.h"
#include "movie_writer/swf_writer.h"
#include "player/movie_player.h"
#include "player/render/draw_list.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/swf/movie_bitmap.h"
#include "player/render/stage.h"
#include "tests/image/jpeg_writer.h"

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int TimedRuns = 20;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Smooth colour waves, so that JPEG data is of a photograph's size.
std::vector<uint32_t> Waves(int width, int height)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t red = (x * 255 / width), green = (y * 255 / height), blue = ((x + y) * 7) & 0xFF;
            pixels.push_back(0xFF000000u | red << 16 | green << 8 | blue);
        }
    }
    return pixels;
}

double DecodingMs(uint16_t code, const std::string& data)
{
    auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < TimedRuns; ++run) {
        uint16_t id = 0;
        sMovieBitmap bitmap;
        ReadBitmap(code, reinterpret_cast<const uint8_t*>(data.data()), data.size(), {}, id, bitmap);
    }
    return SecondsSince(start) * 1000 / TimedRuns;
}

// A rectangle over the whole stage filled with fill.
std::string Backdrop(const sTestFill& fill)
{
    cShapeBuilder backdrop(3);
    backdrop.Rectangle(0, 0, Width * 20, Height * 20, backdrop.Fill(fill));
    return backdrop.Tag(2, 0, Width * 20, 0, Height * 20);
}

// Milliseconds per frame drawing a movie of these definitions with
// character 2 placed through color, with threads threads.
double StageDrawingMs(const std::string& definitions, const sTestColorTransform& color, cFrameBuffer& picture,
                      int threads)
{
    sTestPlacement place;
    place.CharacterId = 2;
    place.Color = color;
    sTestMovie movie;
    movie.Width = Width * 20;
    movie.Height = Height * 20;
    movie.Tags = definitions + FullPlaceObject(place) + ShowFrame() + Tag(0, "");
    std::string file = MovieFile(movie);
    cMoviePlayer player{sScriptHooks()};
    std::string error;
    if (!player.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) {
        fprintf(stderr, "bitmap_bench: %s\n", error.c_str());
        return 0;
    }
    player.Tick();
    cShapeLibrary library(*player.Movie());
    tDrawList list = BuildDrawList(*player.Root(), library);
    sAffine stage = FitStage(player.Frame(), Width, Height);
    cFrameRenderer renderer(threads);
    renderer.Render(list, stage, 0, picture);
    auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < TimedRuns; ++run)
        renderer.Render(list, stage, 0, picture);
    return SecondsSince(start) * 1000 / TimedRuns;
}

}  // namespace

int main()
{
    std::vector<uint32_t> photo = Waves(1024, 768);
    sTestJpeg jpeg;
    jpeg.Width = 1024;
    jpeg.Height = 768;
    for (uint32_t pixel : photo)
        jpeg.Samples.insert(jpeg.Samples.end(), {static_cast<unsigned char>(pixel >> 16),
                                                 static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)});
    jpeg.Quality = 85;
    std::string jpegData = LongTagData(DefineBitsJpeg2(1, JpegBytes(jpeg)));
    std::string losslessData = LongTagData(Lossless32Tag(1, 1024, 768, photo, false));
    printf("bitmap_bench: 1024x768 picture, JPEG data %zu KiB, lossless data %zu KiB\n", jpegData.size() / 1024,
           losslessData.size() / 1024);
    printf("  decoding JPEG data:      %8.2f ms\n", DecodingMs(SwfTag::DefineBitsJpeg2, jpegData));
    printf("  decoding lossless data:  %8.2f ms\n", DecodingMs(SwfTag::DefineBitsLossless, losslessData));

    std::string bitmap = Lossless32Tag(1, Width / 2, Height / 2, Waves(Width / 2, Height / 2), false);
    // Twice its size; the turned one also larger, so that it covers the stage.
    sTestFill turned = BitmapFill(1, 2.6, 0, 0, 0x41);
    turned.Matrix = sTestMatrix::Rotation(17, 20 * 2.6, -300 * 20, -250 * 20);
    cFrameBuffer picture;
    if (!picture.Resize(Width, Height)) {
        fprintf(stderr, "bitmap_bench: no %dx%d picture\n", Width, Height);
        return 1;
    }
    sTestColorTransform half;
    half.Multiply[3] = 128;
    const struct {
        const char* Name;
        std::string Stage;
        sTestColorTransform Color;
    } stages[] = {
        {"bitmap scaled", bitmap + Backdrop(BitmapFill(1, 2, 0, 0, 0x41)), {}},
        {"bitmap scaled, faded to half", bitmap + Backdrop(BitmapFill(1, 2, 0, 0, 0x41)), half},
        {"bitmap scaled and turned", bitmap + Backdrop(turned), {}},
        {"radial gradient",
         Backdrop(GradientFill(0x12, {{0, 0xFFFFFFFF}, {128, 0xFF3060C0}, {255, 0xFF000000}}, 0, -420 * 20, Width * 20)),
         {}},
    };
    printf("  drawing over the %dx%d stage (the bitmap %dx%d, smoothed), ms per frame:\n", Width, Height, Width / 2,
           Height / 2);
    printf("    %-30s %9s %9s\n", "", "1 thread", "2 threads");
    for (const auto& stage : stages)
        printf("    %-30s %9.2f %9.2f\n", stage.Name, StageDrawingMs(stage.Stage, stage.Color, picture, 1),
               StageDrawingMs(stage.Stage, stage.Color, picture, 2));
    return 0;
}
