/*
 * Checks how the user settings pass between the global UserSettings and a registry key under
 * HKEY_CURRENT_USER. Each test gets its own screen saver package in a scratch folder and a cAppMan
 * made from it, whose RegKey names the key that the helpers open. The tests change one side, the
 * registry or the global, and then look at the other. AppMan and UserSettings outlive a test, so
 * the fixture sets both anew each time.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "saver/app_man.h"
#include "saver/user_settings.h"
#include "tests/common/scratch_dir.h"
#include "tests/pak/saver_package.h"

namespace {

class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time in separate keys.
        Company = "VelmorantixTests" + std::to_string(GetCurrentProcessId());
        std::string saver = Dir.File("night.scr");
        WriteWholeFile(saver, BuildPackageImage(SaverObjects("Night Sky", Company), "MZ"));
        // The package must be on disk by now, because cAppMan is given its path.
        AppMan = new cAppMan(saver.c_str());
        UserSettings = cUserSettings();
    }
    void TearDown() override
    {
        delete AppMan;
        AppMan = nullptr;
        // Removes the company key with everything below it. The result is ignored, since a test
        // that saved nothing leaves no key to delete.
        RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + Company).c_str());
    }

    bool KeyExists()
    {
        HKEY key;
        // Opens and never creates, so that the check cannot itself bring the key into being.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, AppMan->RegKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    void Store(const char* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, AppMan->RegKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }

    cScratchDir Dir;
    std::string Company;
};

}  // namespace

TEST_F(UserSettingsTest, WithoutAKeyTheDefaultsHoldAndNothingIsCreated)
{
    // 9 is not the default, so the 1 found later proves that loading overwrote it.
    UserSettings.Sound = 9;
    UserSettings.LoadSettings();
    EXPECT_EQ(UserSettings.Sound, 1);
    EXPECT_EQ(UserSettings.Sound3, 0);
    EXPECT_EQ(UserSettings.Music, 1);
    EXPECT_FALSE(KeyExists());
}

TEST_F(UserSettingsTest, SavingCreatesTheKeyAndLoadingReadsItBack)
{
    UserSettings.Sound = 0;
    UserSettings.Sound3 = 2;
    UserSettings.Music = 0;
    UserSettings.SaveSettings();
    EXPECT_TRUE(KeyExists());

    // Clears the saved values from memory, so that they can only come back from the registry.
    UserSettings = cUserSettings();
    UserSettings.LoadSettings();
    EXPECT_EQ(UserSettings.Sound, 0);
    EXPECT_EQ(UserSettings.Sound3, 2);
    EXPECT_EQ(UserSettings.Music, 0);
}

TEST_F(UserSettingsTest, StoredValuesAreTakenAsTheyAreOrReplacedByDefaults)
{
    DWORD five = 5;
    Store("Sound", REG_DWORD, &five, sizeof five);
    // Zero differs from the default of 1, so a read cut to four bytes would show.
    unsigned long long wide = 0;
    Store("Music", REG_QWORD, &wide, sizeof wide);  // too long for four bytes
    UserSettings.LoadSettings();
    EXPECT_EQ(UserSettings.Sound, 5);
    EXPECT_EQ(UserSettings.Music, 1);
    EXPECT_EQ(UserSettings.Sound3, 0);
}

TEST_F(UserSettingsTest, TheSpanningValueIsReadAndKeptBySaving)
{
    UserSettings.LoadSettings();
    EXPECT_EQ(UserSettings.SpanMonitors, 0);
    DWORD on = 1;
    Store("SpanMonitors", REG_DWORD, &on, sizeof on);
    UserSettings.LoadSettings();
    EXPECT_EQ(UserSettings.SpanMonitors, 1);
    // The settings dialog's save leaves the value the user set.
    UserSettings.SpanMonitors = 0;
    // Memory holds 0 and the registry 1 here, so the 1 loaded next shows that saving did not write
    // this value.
    UserSettings.SaveSettings();
    UserSettings.LoadSettings();
    EXPECT_EQ(UserSettings.SpanMonitors, 1);
}
