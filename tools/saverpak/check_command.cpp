// saverpak check: opens a package as the screen saver does and reports
// every problem it finds.
#include <cstdio>
#include <string>
#include <vector>

#include "pak/plain_file_name.h"
#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_record.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "support/runtime_error.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/manifest_files.h"
#include "tools/saverpak/movie_check.h"
#include "tools/saverpak/package_reader.h"

namespace {

class cChecker {
public:
    explicit cChecker(cPakFile& pak) : Pak(pak) {}

    // Runs one check, noting its failure under what.
    template <typename Check>
    void Try(const std::string& what, Check check)
    {
        try {
            check();
        } catch (const std::exception& error) {
            Problem(what, error.what());
        }
    }

    void Problem(const std::string& what, const std::string& message) { Problems.push_back(what + ": " + message); }

    void SaverDescription()
    {
        Try("saver description", [&] {
            cPakSaverInfo info(Pak, true);
            if (info.Title()[0] == '\0')
                Problem("saver description", "the title is empty");
            cImage preview;
            Try("preview picture", [&] { info.LoadPreview(preview); });
        });
    }

    void Settings()
    {
        if (Pak.Find(PakTypes::Settings, 0) < 0)
            return;
        Try("settings-dialog description", [&] {
            cPakSettingsVMX settings(Pak, true);
            cImage logo;
            Try("logo picture", [&] { settings.LoadLogo(logo); });
        });
    }

    // The movies the screen saver plays: ids 1 to the number of movie data
    // objects (at most 30).
    void Movies()
    {
        uint32_t count = Pak.CountOfType(PakTypes::MovieData);
        if (count == 0)
            Problem("movies", "there is no movie data: the screen saver reports a corrupt file");
        for (uint32_t id = 1; id <= count && id <= PlayedMovieLimit; ++id)
            Try("movie " + std::to_string(id), [&] { Movie(static_cast<int32_t>(id)); });
    }

    void Movie(int32_t id)
    {
        cPakMovie movie(Pak, true, id);
        std::string what = "movie " + std::to_string(id) + " (\"" + movie.FileName() + "\")";
        std::string nameProblem = MovieFileNameProblem(movie.FileName());
        if (!nameProblem.empty())
            Problem(what, nameProblem);
        std::string lengthProblem = MovieNameLengthProblem(movie.FileName());
        if (!lengthProblem.empty())
            Problem(what, lengthProblem);
        if (movie.DataId() == NoMovieData) {
            Problem(what, "has no movie data");
            return;
        }
        uint32_t size = 0;
        uint8_t* data = Pak.Get(movie.DataType(), movie.DataId(), size);
        std::string bytes(reinterpret_cast<char*>(data), size);
        cPakFile::Free(data);
        sMovieCheck check = CheckMovie(bytes);
        if (!check.Problem.empty())
            Problem(what, check.Problem);
        if (!check.Warning.empty())
            Warnings.push_back(what + ": " + check.Warning);
    }

    void Pictures()
    {
        for (int32_t id : IdsOfType(Pak, PakTypes::Image)) {
            Try("picture " + std::to_string(id), [&] {
                cPakImage picture(Pak, true, id);
                // Taken apart, the picture becomes a file of its stored name.
                const char* name = TextOf(picture.Texts[cPakImage::FileNameText]);
                std::string nameProblem = PlainFileNameProblem(name);
                if (name[0] != '\0' && !nameProblem.empty())
                    Problem("picture " + std::to_string(id) + " (\"" + name + "\")", "the file name " + nameProblem);
                cImage image;
                picture.LoadInto(image);
            });
        }
    }

    cPakFile& Pak;
    std::vector<std::string> Problems;
    // What the screen saver plays only in part; no reason to fail the check.
    std::vector<std::string> Warnings;
};

}  // namespace

int RunCheck(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 1, 1);
    std::unique_ptr<cPakFile> pak = OpenPackage(arguments[0]);
    cChecker checker(*pak);
    checker.SaverDescription();
    checker.Settings();
    checker.Movies();
    checker.Pictures();
    for (const std::string& warning : checker.Warnings)
        printf("warning: %s\n", warning.c_str());
    for (const std::string& problem : checker.Problems)
        printf("problem: %s\n", problem.c_str());
    if (checker.Problems.empty())
        printf("no problems found\n");
    return checker.Problems.empty() ? 0 : 1;
}
