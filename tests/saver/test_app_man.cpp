#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "saver/app_man.h"
#include "tests/common/failure_of.h"
#include "tests/common/machine_key.h"
#include "tests/common/scratch_dir.h"
#include "tests/pak/saver_package.h"

namespace {

// A saver file in a scratch folder, with a unique company so that its keys
// are the test's own.
class AppManTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Company = "VelmorantixTests" + std::to_string(GetCurrentProcessId());
        SaverPath = Dir.File("night.scr");
        WriteWholeFile(SaverPath, BuildPackageImage(SaverObjects("Night Sky", Company), "MZ"));
    }
    void TearDown() override
    {
        delete AppMan;
        AppMan = nullptr;
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\" + Company).c_str());
    }

    std::string TempPath()
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        return temp;
    }

    cScratchDir Dir;
    std::string Company;
    std::string SaverPath;
};

}  // namespace

TEST_F(AppManTest, TakesTitleCompanyAndKeyFromThePackage)
{
    AppMan = new cAppMan(SaverPath.c_str());
    ASSERT_NE(SaverPak, nullptr);
    EXPECT_STREQ(AppMan->Title, "Night Sky");
    EXPECT_EQ(std::string(AppMan->Company), Company);
    EXPECT_EQ(std::string(AppMan->RegKey), "Software\\" + Company + "\\Night Sky");
    delete AppMan;
    AppMan = nullptr;
    EXPECT_EQ(SaverPak, nullptr);
}

TEST_F(AppManTest, CutsTitleAndCompanyTo63Characters)
{
    std::string title(100, 't');
    WriteWholeFile(SaverPath, BuildPackageImage(SaverObjects(title, Company + std::string(80, 'c')), "MZ"));
    AppMan = new cAppMan(SaverPath.c_str());
    EXPECT_EQ(std::string(AppMan->Title), title.substr(0, 63));
    EXPECT_EQ(std::string(AppMan->Company).size(), 63u);
    EXPECT_EQ(std::string(AppMan->RegKey), "Software\\" + std::string(AppMan->Company) + "\\" + title.substr(0, 63));
}

TEST_F(AppManTest, APackageWithoutDescriptionLeavesNoManagerAndNoPackage)
{
    WriteWholeFile(SaverPath, BuildPackageImage({{PakTypes::Text, 1, "x"}}, "MZ"));
    EXPECT_EQ(FailureOf([&] { AppMan = new cAppMan(SaverPath.c_str()); }), "Pak not found.");
    EXPECT_EQ(AppMan, nullptr);
    EXPECT_EQ(SaverPak, nullptr);
    EXPECT_TRUE(DeleteFileA(SaverPath.c_str()));  // not held open
}

TEST_F(AppManTest, UsesTheProgramDirWhenItIsAnExistingDirectory)
{
    cTestMachineKey key("Software\\" + Company + "\\Night Sky");
    key.SetString("ProgramDir", Dir.Path());
    AppMan = new cAppMan(SaverPath.c_str());
    EXPECT_EQ(std::string(AppMan->TempDir), Dir.Path());
}

TEST_F(AppManTest, FallsBackToTheTemporaryFilesPathWithItsBackslash)
{
    cTestMachineKey key("Software\\" + Company + "\\Night Sky");
    for (std::string programDir : {std::string(""), SaverPath, Dir.File("missing"), Dir.Path() + "\\"}) {
        key.SetString("ProgramDir", programDir);
        AppMan = new cAppMan(SaverPath.c_str());
        EXPECT_EQ(std::string(AppMan->TempDir), TempPath()) << "ProgramDir '" << programDir << "'";
        EXPECT_EQ(TempPath().back(), '\\');
        delete AppMan;
        AppMan = nullptr;
    }
}

TEST_F(AppManTest, TheWindowsDirectoryIsTheLastResort)
{
    char oldTmp[MAX_PATH] = "", oldTemp[MAX_PATH] = "";
    GetEnvironmentVariableA("TMP", oldTmp, sizeof oldTmp);
    GetEnvironmentVariableA("TEMP", oldTemp, sizeof oldTemp);
    std::string missing = Dir.File("no-such-temp");
    SetEnvironmentVariableA("TMP", missing.c_str());
    SetEnvironmentVariableA("TEMP", missing.c_str());
    AppMan = new cAppMan(SaverPath.c_str());
    SetEnvironmentVariableA("TMP", oldTmp);
    SetEnvironmentVariableA("TEMP", oldTemp);

    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    EXPECT_STREQ(AppMan->TempDir, windows);
}
