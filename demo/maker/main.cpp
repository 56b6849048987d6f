// demo_maker: writes the demo screen saver's movies, pictures and manifest
// into a folder, ready for "saverpak build FOLDER\manifest.json".
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "demo/maker/manifest.h"
#include "demo/maker/movies.h"
#include "demo/maker/output_folder.h"
#include "demo/maker/pictures.h"

namespace {

struct sMovieEntry {
    const char* File;
    std::string (*Make)();
    bool Interactive;
};

// The screen saver plays the first movie first, the others in random order.
const sMovieEntry Movies[] = {
    {"shapes.swf", ShapesMovie, false},
    {"morph.swf", MorphMovie, false},
    {"orbits.swf", OrbitsMovie, false},
    {"ship.swf", ShipMovie, true},
};

const char* const Usage =
    "usage: demo_maker FOLDER\n"
    "\n"
    "Writes the demo screen saver's movies (SWF), its preview and logo pictures (BMP) and manifest.json\n"
    "into FOLDER, which is made when missing. Then: saverpak build FOLDER\\manifest.json -o demo.scr\n"
    "--saver velmorantix.scr\n";

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 || std::wstring(argv[1]) == L"--help") {
        fprintf(argc == 2 ? stdout : stderr, "%s", Usage);
        return argc == 2 ? 0 : 2;
    }
    try {
        cOutputFolder folder(argv[1]);
        std::vector<sManifestMovie> manifestMovies;
        for (const sMovieEntry& movie : Movies) {
            folder.Write(movie.File, movie.Make());
            manifestMovies.push_back({movie.File, movie.Interactive});
        }
        folder.Write("preview.bmp", PreviewPicture());
        folder.Write("logo.bmp", LogoPicture());
        folder.Write("manifest.json", DemoManifest("preview.bmp", "logo.bmp", manifestMovies));
    } catch (const std::exception& error) {
        fprintf(stderr, "demo_maker: %s\n", error.what());
        return 1;
    }
    return 0;
}
