// saverpak info: the saver and settings-dialog descriptions of a package.
#include <cstdio>

#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "tools/saverpak/command.h"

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
        if (!settings.IsAreaUsed(i))
            continue;
        const LinkArea& area = settings.Area(i);
        printf("  area %u: link \"%s\" label \"%s\" rectangle %d,%d,%d,%d\n", static_cast<unsigned>(i),
               settings.AreaLink(i), settings.AreaLabel(i), int{area.Left}, int{area.Top}, int{area.Right},
               int{area.Bottom});
    }
}

}  // namespace

int RunInfo(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 1, 1);
    cPakFile pak(arguments[0], true);
    PrintSaverInfo(pak);
    PrintSettings(pak);
    return 0;
}
