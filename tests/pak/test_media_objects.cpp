#include <windows.h>

#include <gtest/gtest.h>

#include "pak/pak_file_saver.h"
#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "tests/common/machine_key.h"
#include "tests/common/scratch_dir.h"
#include "tests/image/jpeg_writer.h"
#include "tests/pak/media_package.h"
#include "tests/pak/pak_test_support.h"

namespace {

// A package with the given objects in a scratch folder, and a folder for
// the extracted movies.
class MediaTest : public ::testing::Test {
protected:
    void Make(const std::vector<sTestObject>& objects, const std::string& host = "MZ")
    {
        PakPath = Dir.File("saver.scr");
        WriteWholeFile(PakPath, BuildPackageImage(objects, host));
        CreateDirectoryA(Dir.File("temp").c_str(), nullptr);
    }

    cScratchDir Dir;
    std::string PakPath;
    cTestTexts Texts{500};
};

}  // namespace

TEST_F(MediaTest, ExtractsAMovieAndDeletesItAgain)
{
    Make(MovieObjects({1, "first.swf", 7}, Texts) + std::vector<sTestObject>{{PakTypes::MovieData, 7, "FWS data"}});
    cPakFile pak(PakPath, true);
    std::string expected = Dir.File("temp") + "\\first.swf";
    for (std::string directory : {Dir.File("temp"), Dir.File("temp") + "\\"}) {
        {
            cPakMovie movie(pak, true, 1);
            EXPECT_STREQ(movie.FileName(), "first.swf");
            movie.Extract(directory.c_str());
            EXPECT_EQ(std::string(movie.TempPath), expected);
            EXPECT_TRUE(movie.Extracted);
            EXPECT_EQ(ReadWholeFile(expected), "FWS data");
        }
        EXPECT_FALSE(FileExists(expected)) << "the movie file outlived its object";
    }
}

TEST_F(MediaTest, AMovieWithoutDataExtractsNothing)
{
    Make(MovieObjects({1, "none.swf", NoMovieData}, Texts));
    cPakFile pak(PakPath, true);
    cPakMovie movie(pak, true, 1);
    movie.Extract(Dir.File("temp").c_str());
    EXPECT_STREQ(movie.TempPath, "");
    EXPECT_FALSE(movie.Extracted);
    EXPECT_FALSE(FileExists(Dir.File("temp\\none.swf")));
}

TEST_F(MediaTest, AFailedExtractionLeavesItsFile)
{
    Make(MovieObjects({1, "lost.swf", 9}, Texts));  // no data object 9
    cPakFile pak(PakPath, true);
    {
        cPakMovie movie(pak, true, 1);
        EXPECT_EQ(FailureOf([&] { movie.Extract(Dir.File("temp").c_str()); }), "Pak not found.");
        EXPECT_FALSE(movie.Extracted);
    }
    EXPECT_TRUE(FileExists(Dir.File("temp\\lost.swf")));
}

TEST_F(MediaTest, RefusesFileNamesThatAreNotPlainNames)
{
    const char* names[] = {"..\\escape.swf", "sub/movie.swf", "C:movie.swf", "..", ".", " . ", "", "CON",
                           "nul.swf",        "Com1.swf",      "lpt9",        "a?.swf", "a*b", "tab\tname"};
    std::vector<sTestObject> objects = {{PakTypes::MovieData, 1, "FWS data"}};
    int32_t id = 1;
    for (const char* name : names)
        objects = objects + MovieObjects({id++, name, 1}, Texts);
    Make(objects);
    cPakFile pak(PakPath, true);
    for (int32_t i = 1; i < id; ++i) {
        cPakMovie movie(pak, true, i);
        std::string failure = FailureOf([&] { movie.Extract(Dir.File("temp").c_str()); });
        EXPECT_NE(failure.find(movie.FileName()[0] ? "The movie file name" : "no file name"), std::string::npos)
            << movie.FileName() << ": " << failure;
        EXPECT_FALSE(movie.Extracted);
        EXPECT_STREQ(movie.TempPath, "");
    }
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(Dir.File("temp\\*.*").c_str(), &entry);
    int files = 0;
    do {
        files += (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    EXPECT_EQ(files, 0);
    EXPECT_FALSE(FileExists(Dir.File("escape.swf")));
}

TEST_F(MediaTest, ResolvesTheLinkOfAKeyAction)
{
    cTestMachineKey key("Software\\VelmorantixTests\\Movie" + std::to_string(GetCurrentProcessId()));
    key.SetString("Site", "http://from.registry/");
    std::string present = "<registry," + key.Path + ",Site>";
    std::string noValue = "<registry," + key.Path + ",Missing>";
    std::string noKey = "<registry,Software\\VelmorantixTests\\NoSuchKey,Site>";
    Make(MovieObjects({1, "a.swf", 1, kaOpenLink, 0x20, present}, Texts) +
         MovieObjects({2, "b.swf", 1, kaOpenLink, 0x20, noValue}, Texts) +
         MovieObjects({3, "c.swf", 1, kaOpenLink, 0x20, noKey}, Texts) +
         MovieObjects({4, "d.swf", 1, kaNone, 0, "http://unused/"}, Texts) +
         MovieObjects({5, "e.swf", 1, kaInteractive, 0x20, "", false}, Texts) +
         MovieObjects({6, "f.swf", 1, kaInteractive, 0x41, "http://plain/"}, Texts));
    cPakFile pak(PakPath, true);
    const struct {
        int32_t id;
        uint8_t action;
        std::string link;
    } cases[] = {
        {1, kaOpenLink, "http://from.registry/"},
        {2, kaOpenLink, noValue},  // the key opened: the link text itself stays
        {3, kaNone, noKey},        // the key did not open: the action is switched off
        {4, kaNone, ""},           // no action: the link is not resolved
        {5, kaNone, ""},           // an action without a link is switched off
        {6, kaInteractive, "http://plain/"},
    };
    for (const auto& c : cases) {
        cPakMovie movie(pak, true, c.id);
        EXPECT_EQ(movie.KeyAction(), c.action) << c.id;
        EXPECT_EQ(std::string(movie.Link), c.link) << c.id;
    }
}

TEST_F(MediaTest, PicturesDecodeStraightFromThePackage)
{
    std::string jpeg = JpegBytes(FlatJpeg(4, 3, {0, 255, 0}));
    Make(SaverObjects("Night Sky", "Acme", 5, 2) + PictureObjects(2, 2, 11, Texts) +
             std::vector<sTestObject>{{PakTypes::Text, 1, std::string(1000, 't')}, {PakTypes::ImageData, 11, jpeg}},
         std::string(3000, 'h'));
    cPakFile_Saver pak(PakPath, true);
    cImage image;
    pak.Info->LoadPreview(image);
    ASSERT_NE(image.Pixels, nullptr);
    EXPECT_EQ(image.Header.biWidth, 4);
    EXPECT_NEAR(image.Pixels[1], 255, 8);  // green
}

TEST_F(MediaTest, NoPreviewPictureLeavesTheImageAlone)
{
    Make(SaverObjects("Night Sky", "Acme"));
    cPakFile_Saver pak(PakPath, true);
    cImage image;
    image.Header.biWidth = 77;
    pak.Info->LoadPreview(image);
    EXPECT_EQ(image.Header.biWidth, 77);
    EXPECT_EQ(image.Pixels, nullptr);
}

TEST_F(MediaTest, NewRecordsAreStoredWithDefaults)
{
    std::string path = Dir.File("made.pak");
    {
        cPakFile pak(path, false, nullptr, GENERIC_READ | GENERIC_WRITE);
        cPakMovie movie(pak, false, 3);
        cPakImage picture(pak, false, 4);
    }
    cPakFile pak(path, true);
    MovieRecord movie;
    std::string bytes = ObjectBytes(pak, PakTypes::Movie, 3);
    ASSERT_EQ(bytes.size(), sizeof movie);
    memcpy(&movie, bytes.data(), sizeof movie);
    EXPECT_EQ(+movie.FileName.Id, NoId);
    EXPECT_EQ(+movie.DataType, PakTypes::MovieData);
    EXPECT_EQ(+movie.DataId, NoId);
    EXPECT_EQ(+movie.KeyAction, kaNone);
    EXPECT_EQ(+movie.KeyCode, 0u);
    EXPECT_EQ(+movie.Link.Id, NoId);

    PictureRecord picture;
    bytes = ObjectBytes(pak, PakTypes::Image, 4);
    ASSERT_EQ(bytes.size(), sizeof picture);
    memcpy(&picture, bytes.data(), sizeof picture);
    EXPECT_EQ(+picture.FileName.Id, NoId);
    EXPECT_EQ(+picture.PictureType, 0);
    EXPECT_EQ(+picture.DataId, NoId);
    EXPECT_EQ(+picture.Text2.Id, NoId);
}

TEST_F(MediaTest, TheNextRuleIsStoredBehindTheRecordOnlyWhenItIsNotQuit)
{
    std::string path = Dir.File("next.pak");
    {
        cPakFile pak(path, false, nullptr, GENERIC_READ | GENERIC_WRITE);
        cPakMovie quits(pak, false, 1);
        cPakMovie timed(pak, false, 2);
        timed.NextRule = {mnSeconds, 90};
        timed.Save();
        cPakMovie ends(pak, false, 3);
        ends.NextRule = {mnAfterLastFrame, 0};
        ends.Save();
    }
    cPakFile pak(path, true);
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Movie, 1).size(), sizeof(MovieRecord));
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Movie, 2).size(), sizeof(MovieRecord) + sizeof(MovieNextRecord));
    const struct {
        int32_t id;
        uint8_t next;
        uint32_t seconds;
    } expected[] = {{1, mnQuit, 0}, {2, mnSeconds, 90}, {3, mnAfterLastFrame, 0}};
    for (const auto& e : expected) {
        cPakMovie movie(pak, true, e.id);
        EXPECT_EQ(+movie.Next(), +e.next) << e.id;
        EXPECT_EQ(movie.NextSeconds(), e.seconds) << e.id;
    }
}

TEST_F(MediaTest, AnUnknownNextRuleOrNoSecondsMovesOnAtQuit)
{
    for (MovieNextRecord stored : {MovieNextRecord{7, 10}, MovieNextRecord{mnSeconds, 0}}) {
        std::string path = Dir.File("odd-next.pak");
        {
            cPakFile pak(path, false, nullptr, GENERIC_READ | GENERIC_WRITE);
            cPakMovie movie(pak, false, 1);
            movie.NextRule = stored;
            movie.Save();
        }
        cPakFile pak(path, true);
        cPakMovie movie(pak, true, 1);
        EXPECT_EQ(+movie.Next(), +mnQuit) << int{stored.Next};
    }
}
