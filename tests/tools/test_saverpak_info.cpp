#include <windows.h>

#include <gtest/gtest.h>

#include "tests/common/machine_key.h"
#include "tests/common/scratch_dir.h"
#include "tests/pak/saver_package.h"
#include "tests/tools/saverpak_runner.h"

TEST(SaverpakInfo, ShowsBothDescriptionsWithResolvedLinks)
{
    cTestMachineKey key("Software\\VelmorantixTests\\Info" + std::to_string(GetCurrentProcessId()));
    key.SetString("Home", "http://registry.example/");
    cScratchDir dir;
    std::string saver = dir.File("night.scr");
    WriteWholeFile(saver, BuildPackageImage(SaverObjects("Night Sky", "Acme", 6, 2) +
                                                SettingsObjects("Night Sky Settings",
                                                                {{"<registry," + key.Path + ",Home>", "Home", 1, 2,
                                                                  30, 40},
                                                                 {"http://example.com/", "", 5, 6, 7, 8}},
                                                                3, soSoundAndMusic),
                                            "MZ"));
    sProcessResult result = RunSaverpak({"info", saver});
    EXPECT_EQ(result.ExitCode, 0u) << result.Err;
    EXPECT_EQ(result.Out,
              "saver description:\n"
              "  title: Night Sky\n"
              "  company: Acme\n"
              "  required Flash version: 6\n"
              "  preview picture: 2\n"
              "settings dialog:\n"
              "  caption: Night Sky Settings\n"
              "  logo picture: 3\n"
              "  sound options: 2 (sound and music)\n"
              "  area 0: link \"http://registry.example/\" (stored as \"<registry," +
                  key.Path +
                  ",Home>\") label \"Home\" rectangle 1,2,30,40\n"
              "  area 1: link \"http://example.com/\" label \"\" rectangle 5,6,7,8\n"
              "movies: 0\n"
              "pictures: 0\n");
}

TEST(SaverpakInfo, SaysWhenThereAreNoDescriptions)
{
    cScratchDir dir;
    std::string pak = dir.File("bare.pak");
    WriteWholeFile(pak, BuildPackageImage({{PakTypes::Text, 1, "x"}}));
    sProcessResult result = RunSaverpak({"info", pak});
    EXPECT_EQ(result.ExitCode, 0u) << result.Err;
    EXPECT_EQ(result.Out,
              "saver description: none (no SAVR object with id 0)\n"
              "settings dialog: none (no SVMX object with id 0)\n"
              "movies: 0\n"
              "pictures: 0\n");

    std::vector<sTestObject> withoutTitle = SaverObjects("Night Sky", "Acme");
    withoutTitle.erase(withoutTitle.begin());
    WriteWholeFile(pak, BuildPackageImage(withoutTitle));
    result = RunSaverpak({"info", pak});
    EXPECT_EQ(result.ExitCode, 1u);
    EXPECT_NE(result.Err.find("Pak not found."), std::string::npos) << result.Err;
}
