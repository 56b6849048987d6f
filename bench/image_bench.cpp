// Picture and movie speed. Without arguments:
//  1. RLE8 expansion of a generated 4000 x 3000 picture made of encoded and
//     absolute runs, in MB/s of expanded rows.
//  2. Extraction of a 64 MB movie from a package with cPakMovie::Extract
//     against CopyFileA of a 64 MB file.
// With arguments JPEG_FILE COUNT: the median time of COUNT decodes of the
// file with cImage::Load (bench/jpeg_bench.sh compares it with djpeg).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/rle.h"
#include "pak/pak_movie.h"
#include "support/runtime_error.h"

namespace {

constexpr int Runs = 15;
constexpr uint32_t RleWidth = 4000;
constexpr uint32_t RleHeight = 3000;
constexpr uint32_t MovieSize = 64u << 20;
constexpr const char* MovieName = "vmx-bench-movie.swf";

// Seconds that action takes.
template <typename Action>
double TimeOf(Action action)
{
    auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of runs timings; run makes one run and returns its seconds,
// so that it can prepare and clean up outside the timed part.
template <typename Run>
double MedianSeconds(int runs, Run run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

[[noreturn]] void Fail(const std::string& what)
{
    throw cRuntimeError(what + " failed (error " + std::to_string(GetLastError()) + ")");
}

// Rows of a picture with areas of one colour and areas of detail: encoded
// runs of 1 to 64 pixels and absolute runs of 3 to 64, each row ended by
// an end of line, the picture by an end of bitmap.
std::vector<uint8_t> MakeRle8Stream(uint32_t width, uint32_t height)
{
    std::mt19937 random(12345);
    std::vector<uint8_t> data;
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t x = 0;
        while (x < width) {
            uint32_t count = std::min<uint32_t>(1 + random() % 64, width - x);
            if (count >= 3 && random() % 5 < 2) {
                data.insert(data.end(), {0, static_cast<uint8_t>(count)});
                for (uint32_t i = 0; i < count; ++i)
                    data.push_back(static_cast<uint8_t>(random()));
                if (count & 1)
                    data.push_back(0);
            } else {
                data.insert(data.end(), {static_cast<uint8_t>(count), static_cast<uint8_t>(random())});
            }
            x += count;
        }
        data.insert(data.end(), {0, 0});
    }
    data.insert(data.end(), {0, 1});
    return data;
}

void RleBench()
{
    std::vector<uint8_t> data = MakeRle8Stream(RleWidth, RleHeight);
    uint32_t rowBytes = cBitmap::RowBytesFor(RleWidth, 8);
    std::vector<uint8_t> rows(size_t{rowBytes} * RleHeight);
    sRleTarget target{rows.data(), rowBytes, RleHeight};
    double seconds = MedianSeconds(Runs, [&] { return TimeOf([&] { ExpandRle8Data(data.data(), data.size(), target); }); });
    double megabytes = static_cast<double>(rows.size()) / (1 << 20);
    printf("RLE8 expansion, %ux%u (%.1f MB of data, %.1f MB of rows): %.2f ms, %.0f MB/s (median of %d)\n",
           RleWidth, RleHeight, static_cast<double>(data.size()) / (1 << 20), megabytes, seconds * 1e3,
           megabytes / seconds, Runs);
}

// A package holding one movie of MovieSize bytes; returns the movie's id.
int32_t MakeMoviePackage(const std::string& path)
{
    std::vector<char> bytes(MovieSize, 'F');
    cPakFile pak(path, false, nullptr, GENERIC_READ | GENERIC_WRITE);
    cPakMovie movie(pak, false, NoId);
    movie.Record.DataId = pak.Put(PakTypes::MovieData, NoId, bytes.data(), MovieSize);
    movie.Texts[cPakMovie::FileNameText].Id = pak.Put(PakTypes::Text, NoId, MovieName, 0);
    movie.Save();
    return movie.Id;
}

void MakePlainFile(const std::string& path)
{
    std::vector<char> bytes(MovieSize, 'F');
    FILE* file = fopen(path.c_str(), "wb");
    bool written = file != nullptr && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr)
        fclose(file);
    if (!written)
        Fail("writing " + path);
}

void MovieBench()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string package = std::string(temp) + "vmx-bench-movie.pak";
    std::string source = std::string(temp) + "vmx-bench-64mb.bin";
    std::string copy = std::string(temp) + "vmx-bench-copy.bin";
    int32_t id = MakeMoviePackage(package);
    MakePlainFile(source);

    double extractTime;
    {
        cPakFile pak(package, true);
        // The movie's destructor deletes the extracted file, after the timing.
        extractTime = MedianSeconds(Runs, [&] {
            cPakMovie movie(pak, true, id);
            return TimeOf([&] { movie.Extract(temp); });
        });
    }
    double copyTime = MedianSeconds(Runs, [&] {
        double seconds = TimeOf([&] {
            if (!CopyFileA(source.c_str(), copy.c_str(), FALSE))
                Fail("CopyFileA");
        });
        DeleteFileA(copy.c_str());
        return seconds;
    });
    printf("cPakMovie::Extract of 64 MB: %.1f ms (%.0f MB/s, median of %d)\n", extractTime * 1e3, 64 / extractTime,
           Runs);
    printf("CopyFileA of 64 MB:          %.1f ms (%.0f MB/s, median of %d)\n", copyTime * 1e3, 64 / copyTime, Runs);
    printf("extraction time / copy time: %.2f\n", extractTime / copyTime);
    DeleteFileA(package.c_str());
    DeleteFileA(source.c_str());
}

void JpegBench(const char* path, int count)
{
    cImage first;
    first.Load(0, ImageType::Jpeg, path);
    printf("%s: %dx%d\n", path, first.Header.biWidth, first.Header.biHeight);
    double seconds = MedianSeconds(count, [&] {
        cImage image;
        return TimeOf([&] { image.Load(0, ImageType::Jpeg, path); });
    });
    printf("cImage::Load median: %.1f ms (of %d)\n", seconds * 1e3, count);
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && atoi(argv[2]) > 0) {
            JpegBench(argv[1], atoi(argv[2]));
        } else if (argc == 1) {
            RleBench();
            MovieBench();
        } else {
            fprintf(stderr, "usage: image_bench [JPEG_FILE COUNT]\n");
            return 2;
        }
    } catch (const cRuntimeError& error) {
        fprintf(stderr, "image_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
