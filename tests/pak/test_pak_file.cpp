#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "pak/pak_file.h"
#include "support/error_text.h"
#include "tests/common/scratch_dir.h"
#include "tests/pak/memory_package.h"
#include "tests/pak/pak_test_support.h"

namespace {

const std::string EndOfFileText = ErrorText(ERROR_HANDLE_EOF);

const std::vector<sTestObject> SampleObjects = {
    {PakTypes::Saver, 0, std::string(57, 's')},
    {PakTypes::Text, 1, std::string("Night Sky", 10)},
    {PakTypes::Text, 2, std::string("", 1)},
    {PakTypes::MovieData, 1, "FWS first movie"},
    {PakTypes::MovieData, 2, "FWS second movie"},
};

}  // namespace

TEST(PakFile, ReadsAStandaloneAndAnAppendedPackage)
{
    cScratchDir dir;
    const std::string host = "MZ" + std::string(3000, 'p');
    WriteWholeFile(dir.File("alone.pak"), BuildPackageImage(SampleObjects));
    WriteWholeFile(dir.File("saver.scr"), BuildPackageImage(SampleObjects, host));

    for (const char* name : {"alone.pak", "saver.scr"}) {
        cPakFile pak(dir.File(name), true);
        uint32_t base = std::string(name) == "saver.scr" ? 3002 : 0;
        EXPECT_EQ(pak.Header.Base, base);
        EXPECT_EQ(pak.Path, dir.File(name));
        EXPECT_EQ(ObjectBytes(pak, PakTypes::MovieData, 2), "FWS second movie");
        EXPECT_EQ(pak.CountOfType(PakTypes::MovieData), 2u);
        EXPECT_EQ(pak.Position(PakTypes::MovieData, 1), base + 57 + 10 + 1);
        EXPECT_EQ(pak.Position(PakTypes::MovieData, 3), 0u);
    }
}

TEST(PakFile, ResolvesTextReferences)
{
    cScratchDir dir;
    WriteWholeFile(dir.File("texts.pak"), BuildPackageImage(SampleObjects));
    cPakFile pak(dir.File("texts.pak"), true);

    TextRef title{1, nullptr};
    pak.GetText(title);
    ASSERT_NE(title.Text, nullptr);
    EXPECT_STREQ(title.Text, "Night Sky");
    cPakFile::Free(title.Text);

    TextRef empty{2, nullptr};
    pak.GetText(empty);
    ASSERT_NE(empty.Text, nullptr);  // a one-byte text is the empty text, not none
    EXPECT_STREQ(empty.Text, "");
    cPakFile::Free(empty.Text);

    TextRef none{NoId, nullptr};
    pak.GetText(none);
    EXPECT_EQ(none.Text, nullptr);

    TextRef missing{9, nullptr};
    EXPECT_EQ(FailureOf([&] { pak.GetText(missing); }), "Pak not found.");
}

TEST(PakFile, ATextStoredWithoutTerminatorIsStillTerminated)
{
    cScratchDir dir;
    WriteWholeFile(dir.File("raw.pak"), BuildPackageImage({{PakTypes::Text, 1, "no terminator"}}));
    cPakFile pak(dir.File("raw.pak"), true);
    TextRef text{1, nullptr};
    pak.GetText(text);
    EXPECT_STREQ(text.Text, "no terminator");
    cPakFile::Free(text.Text);
}

TEST(PakFile, CopiesAnObjectIntoAFile)
{
    cScratchDir dir;
    WriteWholeFile(dir.File("movies.pak"), BuildPackageImage(SampleObjects));
    cPakFile pak(dir.File("movies.pak"), true);
    cFile out;
    out.Create(dir.File("movie.swf"), FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    out.Write("<", 1);
    pak.CopyTo(PakTypes::MovieData, 1, out);
    out.Close();
    EXPECT_EQ(ReadWholeFile(dir.File("movie.swf")), "<FWS first movie");
}

TEST(PakFile, OpenFailuresNameTheCause)
{
    cScratchDir dir;
    std::string missing = dir.File("missing.scr");
    EXPECT_EQ(FailureOf([&] { cPakFile pak(missing, true); }), ErrorText(ERROR_FILE_NOT_FOUND) + " " + missing);

    std::string program = dir.File("program.exe");
    WriteWholeFile(program, "MZ" + std::string(500, 'x'));
    EXPECT_EQ(FailureOf([&] { cPakFile pak(program, true); }), "The file is missing or corrupt. " + program);

    std::string truncated = dir.File("truncated.scr");
    std::string image = BuildPackageImage(SampleObjects);
    HeaderOf(image).DataEnd += 5000;
    WriteWholeFile(truncated, image);
    EXPECT_EQ(FailureOf([&] { cPakFile pak(truncated, true); }), EndOfFileText);

    // A failed open leaves no open file behind: the file can be replaced.
    EXPECT_TRUE(DeleteFileA(truncated.c_str()));
}

TEST(PakFile, FailedReadsLeaveThePackageUsable)
{
    cScratchDir dir;
    std::string path = dir.File("damaged.pak");
    WriteWholeFile(path, BuildPackageImage(SampleObjects));
    cPakFile pak(path, true);
    // Another program cuts the file short after the first movie began.
    uint32_t firstMovie = pak.Position(PakTypes::MovieData, 1);
    HANDLE cutter = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(cutter, INVALID_HANDLE_VALUE);
    SetFilePointer(cutter, static_cast<LONG>(firstMovie + 3), nullptr, FILE_BEGIN);
    SetEndOfFile(cutter);
    CloseHandle(cutter);

    uint32_t size = 0;
    EXPECT_EQ(FailureOf([&] { pak.Get(PakTypes::MovieData, 1, size); }), EndOfFileText);
    EXPECT_EQ(FailureOf([&] { pak.Get(PakTypes::MovieData, 7, size); }), "Pak not found.");
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 1), std::string("Night Sky", 10));
}

TEST(PakFile, ReadersShareThePackageFile)
{
    cScratchDir dir;
    WriteWholeFile(dir.File("shared.pak"), BuildPackageImage(SampleObjects));
    cPakFile first(dir.File("shared.pak"), true);
    cPakFile second(dir.File("shared.pak"), true);
    cFile third;
    third.Open(dir.File("shared.pak"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    third.Close();
    EXPECT_EQ(ObjectBytes(second, PakTypes::Text, 1), std::string("Night Sky", 10));
}
