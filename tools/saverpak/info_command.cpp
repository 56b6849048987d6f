// saverpak info: the saver and settings-dialog descriptions of a package.
#include <cstdio>
#include <vector>

#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/manifest.h"
#include "tools/saverpak/package_reader.h"

namespace {

std::string PictureText(int32_t id)
{
    return id < 0 ? "none" : std::to_string(id);
}

const char* SoundOptionsText(uint8_t options)
{
    switch (options) {
    case soNone:
        return "none";
    case soSound:
        return "sound";
    case soSoundAndMusic:
        return "sound and music";
    case soThreeWay:
        return "three-way sound choice";
    default:
        return "unknown";
    }
}

void PrintSaverInfo(cPakFile& pak)
{
    if (pak.Find(PakTypes::Saver, 0) < 0) {
        printf("saver description: none (no SAVR object with id 0)\n");
        return;
    }
    cPakSaverInfo info(pak, true);
    printf("saver description:\n");
    printf("  title: %s\n", info.Title());
    printf("  company: %s\n", info.Company());
    printf("  required Flash version: %u\n", info.RequiredFlashVersion());
    printf("  preview picture: %s\n", PictureText(info.PreviewPicture()).c_str());
}

void PrintSettings(cPakFile& pak)
{
    if (pak.Find(PakTypes::Settings, 0) < 0) {
        printf("settings dialog: none (no SVMX object with id 0)\n");
        return;
    }
    cPakSettingsVMX settings(pak, true);
    printf("settings dialog:\n");
    printf("  caption: %s\n", settings.Caption());
    printf("  logo picture: %s\n", PictureText(settings.LogoPicture()).c_str());
    printf("  sound options: %u (%s)\n", unsigned{settings.SoundOptions()}, SoundOptionsText(settings.SoundOptions()));
    for (size_t i = 0; i < LinkAreaCount; ++i) {
        const LinkArea& area = settings.Area(i);
        std::string stored = StoredText(pak, area.Link.Id);
        if (stored.empty())
            continue;
        std::string note;
        if (!settings.IsAreaUsed(i))
            note = " (stored as \"" + stored + "\", which does not resolve: the area is not shown)";
        else if (stored != settings.AreaLink(i))
            note = " (stored as \"" + stored + "\")";
        printf("  area %u: link \"%s\"%s label \"%s\" rectangle %d,%d,%d,%d\n", static_cast<unsigned>(i),
               settings.AreaLink(i), note.c_str(), settings.AreaLabel(i), int{area.Left}, int{area.Top},
               int{area.Right}, int{area.Bottom});
    }
}

const char* KeyActionText(uint8_t action)
{
    switch (action) {
    case kaNone:
        return "none";
    case kaInteractive:
        return "interactive";
    case kaOpenLink:
        return "open link";
    default:
        return "unknown";
    }
}

const char* PictureTypeText(ImageType type)
{
    switch (type) {
    case ImageType::Unknown:
        return "by file name";
    case ImageType::WindowsBitmap:
        return "Windows bitmap";
    case ImageType::Jpeg:
        return "JPEG";
    default:
        return "unknown";
    }
}

// "TYPE ID (N bytes)" of a data object, or "TYPE ID (missing)".
std::string DataObjectText(cPakFile& pak, uint32_t type, int32_t id)
{
    int index = pak.Find(type, id);
    std::string size = index < 0 ? "missing" : std::to_string(pak.Entry(static_cast<uint32_t>(index)).Size) + " bytes";
    return TypeName(type) + " " + std::to_string(id) + " (" + size + ")";
}

void PrintMovies(cPakFile& pak)
{
    std::vector<int32_t> ids = IdsOfType(pak, PakTypes::Movie);
    printf("movies: %u\n", static_cast<unsigned>(ids.size()));
    for (int32_t id : ids) {
        cPakMovie movie(pak, true, id);
        std::string data = movie.DataId() == NoMovieData ? "none" : DataObjectText(pak, movie.DataType(), movie.DataId());
        printf("  movie %d: file \"%s\" data %s key action %u (%s) key code 0x%02X link \"%s\" next %s\n",
               int{id}, movie.FileName(), data.c_str(), unsigned{movie.KeyAction()}, KeyActionText(movie.KeyAction()),
               unsigned{movie.KeyCode()}, movie.Link, NextRuleText(movie.Next(), movie.NextSeconds()).c_str());
    }
}

void PrintPictures(cPakFile& pak)
{
    std::vector<int32_t> ids = IdsOfType(pak, PakTypes::Image);
    printf("pictures: %u\n", static_cast<unsigned>(ids.size()));
    for (int32_t id : ids) {
        cPakImage picture(pak, true, id);
        printf("  picture %d: type %u (%s) data %s\n", int{id}, unsigned{picture.Record.PictureType},
               PictureTypeText(picture.PictureType()),
               DataObjectText(pak, PakTypes::ImageData, picture.DataId()).c_str());
    }
}

}  // namespace

int RunInfo(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 1, 1);
    std::unique_ptr<cPakFile> package = OpenPackage(arguments[0]);
    cPakFile& pak = *package;
    PrintSaverInfo(pak);
    PrintSettings(pak);
    PrintMovies(pak);
    PrintPictures(pak);
    return 0;
}
