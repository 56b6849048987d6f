#include <windows.h>

#include <gtest/gtest.h>

#include "pak/pak_file_saver.h"
#include "pak/pak_settings.h"
#include "tests/common/machine_key.h"
#include "tests/common/scratch_dir.h"
#include "tests/pak/pak_test_support.h"
#include "tests/pak/saver_package.h"

TEST(SaverInfo, ReadsTheStoredDescription)
{
    cScratchDir dir;
    std::string path = dir.File("night.scr");
    WriteWholeFile(path, BuildPackageImage(SaverObjects("Night Sky", "Acme", 8, 3), "MZ"));
    cPakFile_Saver pak(path, true);
    EXPECT_STREQ(pak.Info->Title(), "Night Sky");
    EXPECT_STREQ(pak.Info->Company(), "Acme");
    EXPECT_EQ(pak.Info->RequiredFlashVersion(), 8u);
    EXPECT_EQ(pak.Info->PreviewPicture(), 3);
    EXPECT_EQ(pak.Info->Texts[stText0].Text, nullptr);  // NoId: no text
}

TEST(SaverInfo, AMissingDescriptionOrTextFailsAndClosesThePackage)
{
    cScratchDir dir;
    std::vector<sTestObject> withoutTitle = SaverObjects("Night Sky", "Acme");
    withoutTitle.erase(withoutTitle.begin());  // the title text
    const struct {
        const char* name;
        std::string image;
        std::string failure;
    } cases[] = {
        {"none.scr", BuildPackageImage({{PakTypes::Text, 1, "x"}}), "Pak not found."},
        {"notitle.scr", BuildPackageImage(withoutTitle), "Pak not found."},
        {"short.scr", BuildPackageImage({{PakTypes::Saver, 0, std::string(56, '\0')}}),
         "The file is missing or corrupt. " + dir.File("short.scr")},
    };
    for (const auto& c : cases) {
        std::string path = dir.File(c.name);
        WriteWholeFile(path, c.image);
        EXPECT_EQ(FailureOf([&] { cPakFile_Saver pak(path, true); }), c.failure) << c.name;
        EXPECT_TRUE(DeleteFileA(path.c_str())) << c.name << ": the package file is still open";
    }
}

TEST(SaverInfo, ANewDescriptionIsStoredAtOnceWithDefaults)
{
    cScratchDir dir;
    std::string path = dir.File("made.pak");
    {
        cPakFile_Saver pak(path, false, nullptr, GENERIC_READ | GENERIC_WRITE);
        EXPECT_EQ(pak.Info->Id, 0);
    }
    cPakFile pak(path, true);
    std::string bytes = ObjectBytes(pak, PakTypes::Saver, 0);
    ASSERT_EQ(bytes.size(), sizeof(SaverRecord));
    SaverRecord record;
    memcpy(&record, bytes.data(), sizeof record);
    EXPECT_EQ(+record.Reserved, 0);
    for (const PakTextRef& text : record.Texts) {
        EXPECT_EQ(+text.Id, NoId);
        EXPECT_EQ(+text.Slot, 0u);
    }
    EXPECT_EQ(+record.PreviewPicture, NoId);
    EXPECT_EQ(+record.RequiredFlashVersion, 5u);
}

TEST(SettingsVMX, ReadsCaptionAreasLogoAndSoundOptions)
{
    cScratchDir dir;
    std::string path = dir.File("settings.pak");
    WriteWholeFile(path, BuildPackageImage(SettingsObjects("Night Sky Settings",
                                                           {{"http://example.com/", "Home page", 1, 2, 3, 4},
                                                            {"mailto:a@example.com", "", 5, 6, 7, 8},
                                                            {"C:\\readme.txt", "Read me", 9, 10, 11, 12}},
                                                           7, soThreeWay)));
    cPakFile pak(path, true);
    cPakSettingsVMX settings(pak, true);
    EXPECT_STREQ(settings.Caption(), "Night Sky Settings");
    EXPECT_EQ(settings.LogoPicture(), 7);
    EXPECT_EQ(settings.SoundOptions(), soThreeWay);
    size_t used = 0;
    for (size_t i = 0; i < LinkAreaCount; ++i)
        used += settings.IsAreaUsed(i) ? 1 : 0;
    EXPECT_EQ(used, 3u);
    EXPECT_STREQ(settings.AreaLink(1), "mailto:a@example.com");
    EXPECT_STREQ(settings.AreaLabel(1), "");  // an invisible area over the logo
    EXPECT_EQ(+settings.Area(2).Left, 9);
    EXPECT_EQ(+settings.Area(2).Bottom, 12);
    EXPECT_FALSE(settings.IsAreaUsed(3));
}

TEST(SettingsVMX, ResolvesRegistryReferencesInLinks)
{
    cTestMachineKey key("Software\\VelmorantixTests\\Links" + std::to_string(GetCurrentProcessId()));
    key.SetString("Link", "http://from.registry/");
    std::string longLink(400, 'l');
    cScratchDir dir;
    std::string path = dir.File("links.pak");
    std::vector<sTestObject> objects = SettingsObjects(
        "Caption", {{"<REGISTRY," + key.Path + ",Link>", "found", 0, 0, 1, 1},
                    {"<registry," + key.Path + ",Missing>", "no value", 0, 0, 1, 1},
                    {"<registry,Software\\NoSuchKey\\Anywhere,Link>", "no key", 0, 0, 1, 1},
                    {"<registry," + key.Path + ">", "malformed", 0, 0, 1, 1},
                    {longLink, "long", 0, 0, 1, 1},
                    {"registry,plain,text>", "plain", 0, 0, 1, 1}});
    // Area 6 refers to no text at all.
    SettingsRecord record;
    memcpy(&record, objects.back().Bytes.data(), sizeof record);
    record.Areas[6].Link.Id = NoId;
    objects.back() = RecordObject(PakTypes::Settings, record);
    WriteWholeFile(path, BuildPackageImage(objects));

    cPakFile pak(path, true);
    cPakSettingsVMX settings(pak, true);
    EXPECT_STREQ(settings.AreaLink(0), "http://from.registry/");
    EXPECT_STREQ(settings.AreaLink(1), "");
    EXPECT_STREQ(settings.AreaLink(2), "");
    EXPECT_STREQ(settings.AreaLink(3), "");
    EXPECT_EQ(std::string(settings.AreaLink(4)), longLink.substr(0, 299));
    EXPECT_STREQ(settings.AreaLink(5), "registry,plain,text>");
    EXPECT_STREQ(settings.AreaLink(6), "");
    EXPECT_FALSE(settings.IsAreaUsed(6));
}

TEST(SettingsVMX, ANewDescriptionIsStoredAtOnceWithDefaults)
{
    cScratchDir dir;
    std::string path = dir.File("made.pak");
    {
        cPakFile pak(path, false, nullptr, GENERIC_READ | GENERIC_WRITE);
        cPakSettingsVMX settings(pak, false);
    }
    cPakFile pak(path, true);
    std::string bytes = ObjectBytes(pak, PakTypes::Settings, 0);
    ASSERT_EQ(bytes.size(), sizeof(SettingsRecord));
    SettingsRecord record;
    memcpy(&record, bytes.data(), sizeof record);
    EXPECT_EQ(+record.Caption.Id, NoId);
    for (const LinkArea& area : record.Areas) {
        EXPECT_EQ(+area.Link.Id, NoId);
        EXPECT_EQ(+area.Label.Id, NoId);
        EXPECT_EQ(area.Left | area.Top | area.Right | area.Bottom, 0);
    }
    EXPECT_EQ(+record.LogoPicture, NoId);
    EXPECT_EQ(+record.SoundOptions, soSound);
}

TEST(PakFile, SetTextReplacesOrClearsAText)
{
    cScratchDir dir;
    cPakFile pak(dir.File("t.pak"), false, nullptr, GENERIC_READ | GENERIC_WRITE);
    TextRef reference{42, nullptr};
    pak.SetText(reference, "first");
    pak.SetText(reference, "second");
    EXPECT_EQ(reference.Id, 42);
    EXPECT_STREQ(reference.Text, "second");
    pak.SetText(reference, nullptr);
    EXPECT_EQ(reference.Id, NoId);
    EXPECT_EQ(reference.Text, nullptr);
}
