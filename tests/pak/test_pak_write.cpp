#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pak/pak_file.h"
#include "support/error_text.h"
#include "tests/common/scratch_dir.h"
#include "tests/pak/memory_package.h"
#include "tests/pak/pak_test_support.h"

namespace {

constexpr DWORD ReadWrite = GENERIC_READ | GENERIC_WRITE;

// The unscrambled entries of a package image.
const PakEntry* EntriesOf(std::string& image)
{
    return reinterpret_cast<const PakEntry*>(&DirectoryOf(image) + 1);
}

// A package whose text 1 was replaced: a dead entry before the live one.
std::string PackageWithDeadEntry(const std::string& host = "")
{
    sTestObject dead{PakTypes::Text, 1, "dead"};
    dead.Deleted = true;
    return BuildPackageImage({dead, {PakTypes::Text, 1, "live"}}, host);
}

int32_t PutBytes(cPakFile& pak, uint32_t type, int32_t id, const std::string& bytes, bool scramble = false)
{
    return pak.Put(type, id, bytes.data(), static_cast<uint32_t>(bytes.size()), scramble, 0);
}

}  // namespace

TEST(PakWrite, ANewPackageIsADirectoryAndAHeader)
{
    cScratchDir dir;
    { cPakFile pak(dir.File("new.pak"), false, nullptr, ReadWrite); }
    std::string image = ReadWholeFile(dir.File("new.pak"));
    ASSERT_EQ(image.size(), 160u);
    EXPECT_EQ(image.substr(0, 16), std::string("paki") + std::string(12, '\0'));
    std::string expectedHeader(144, '\0');
    memset(&expectedHeader[16], 13, 8);
    expectedHeader[60] = 16;  // DirectorySize
    expectedHeader.replace(140, 4, "pakh");
    EXPECT_EQ(image.substr(16), expectedHeader);
}

TEST(PakWrite, AnEmptyPackageCanBeAppendedToAProgram)
{
    cScratchDir dir;
    std::string path = dir.File("saver.scr");
    std::string program = "MZ" + std::string(998, 'p');
    WriteWholeFile(path, program);
    cPakFile::AppendEmpty(path);
    std::string image = ReadWholeFile(path);
    ASSERT_EQ(image.size(), 1000u + 160);
    EXPECT_EQ(image.substr(0, 1000), program);
    EXPECT_EQ(+HeaderOf(image).Base, 1000u);
    {
        cPakFile pak(path, true, nullptr, ReadWrite);
        PutBytes(pak, PakTypes::Text, 1, "text");
    }
    cPakFile pak(path, true);
    EXPECT_EQ(pak.Position(PakTypes::Text, 1), 1000u);
}

TEST(PakWrite, TheFirstObjectGoesToOffsetZeroBehindA200SlotDirectory)
{
    cScratchDir dir;
    std::string path = dir.File("first.pak");
    {
        cPakFile pak(path, false, nullptr, ReadWrite);
        EXPECT_EQ(PutBytes(pak, PakTypes::MovieData, NoId, std::string(1000, 'm')), 1);
    }
    std::string image = ReadWholeFile(path);
    EXPECT_EQ(image.size(), 1000u + 4816 + 144);
    EXPECT_EQ(+HeaderOf(image).DataEnd, 1000u);
    EXPECT_EQ(+HeaderOf(image).DirectorySize, 4816u);
    EXPECT_EQ(+DirectoryOf(image).Capacity, 200u);
    EXPECT_EQ(+DirectoryOf(image).Count, 1u);
    const PakEntry& entry = EntriesOf(image)[0];
    EXPECT_EQ(+entry.Type, PakTypes::MovieData);
    EXPECT_EQ(+entry.Id, 1);
    EXPECT_EQ(+entry.Offset, 0u);
    EXPECT_EQ(+entry.Size, 1000u);
}

TEST(PakWrite, ChoosesIdsAndStoresTextsWithTheirTerminator)
{
    cScratchDir dir;
    cPakFile pak(dir.File("ids.pak"), false, nullptr, ReadWrite);
    EXPECT_EQ(pak.Put(PakTypes::Text, NoId, "abc", 0), 1);
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 1), std::string("abc", 4));
    EXPECT_EQ(PutBytes(pak, PakTypes::Movie, 3, "three"), 3);
    EXPECT_EQ(PutBytes(pak, PakTypes::Movie, NoId, "four"), 4);
    EXPECT_EQ(PutBytes(pak, PakTypes::Saver, 0, "zero"), 0);
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Movie, 4), "four");
}

TEST(PakWrite, RewritesSmallerObjectsInPlaceAndRetiresOutgrownOnes)
{
    cScratchDir dir;
    std::string path = dir.File("texts.pak");
    cPakFile pak(path, false, nullptr, ReadWrite);
    PutBytes(pak, PakTypes::Text, 1, std::string(12, 'a'));
    PutBytes(pak, PakTypes::MovieData, 1, "movie");

    PutBytes(pak, PakTypes::Text, 1, std::string(10, 'b'));
    EXPECT_EQ(pak.Count(), 2u);
    EXPECT_EQ(pak.Entry(0).Offset, 0u);
    EXPECT_EQ(pak.Entry(0).Size, 10u);
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 1), std::string(10, 'b'));

    PutBytes(pak, PakTypes::Text, 1, std::string(20, 'c'));
    EXPECT_EQ(pak.Count(), 3u);
    EXPECT_EQ(pak.Entry(0).Deleted, 1);
    EXPECT_EQ(pak.Entry(2).Offset, 17u);  // behind the 12 bytes of old text space and the movie
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 1), std::string(20, 'c'));
    EXPECT_EQ(ReadWholeFile(path).size(), 37u + 4816 + 144);
}

TEST(PakWrite, The201stObjectGrowsTheDirectoryTo400Slots)
{
    cScratchDir dir;
    std::string path = dir.File("many.pak");
    {
        cPakFile pak(path, false, nullptr, ReadWrite);
        for (int i = 1; i <= 201; ++i)
            ASSERT_EQ(PutBytes(pak, PakTypes::Text, NoId, "text " + std::to_string(i)), i);
        EXPECT_EQ(pak.Capacity(), 400u);
        EXPECT_EQ(pak.Header.DirectorySize, 9616u);
    }
    cPakFile pak(path, true);
    EXPECT_EQ(pak.CountOfType(PakTypes::Text), 201u);
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 200), "text 200");
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 201), "text 201");
}

TEST(PakWrite, RefusedStoresChangeNothing)
{
    cScratchDir dir;
    std::string path = dir.File("refuse.pak");
    { cPakFile pak(path, false, nullptr, ReadWrite); PutBytes(pak, PakTypes::Text, 1, "kept"); }
    std::string before = ReadWholeFile(path);
    {
        cPakFile pak(path, true, nullptr, ReadWrite);
        EXPECT_EQ(FailureOf([&] { pak.Put(PakTypes::Text, 2, nullptr, 4); }),
                  "cPakFile::Put - received NULL data pointer.");
    }
    {
        cPakFile pak(path, true);  // read only
        EXPECT_EQ(FailureOf([&] { PutBytes(pak, PakTypes::Text, 1, "new"); }), ErrorText(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(ReadWholeFile(path), before);
}

TEST(PakWrite, ScramblesTheDirectoryAndFlaggedObjects)
{
    cScratchDir dir;
    std::string path = dir.File("scrambled.pak");
    const uint8_t spec[ScrambleSpecSize] = {22, 3, 0, 0, 0, 0, 0, 0};
    {
        cPakFile pak(path, false, spec, ReadWrite);
        PutBytes(pak, PakTypes::MovieData, 1, "hidden movie", true);
        PutBytes(pak, PakTypes::Text, 1, "open text");
    }
    std::string image = ReadWholeFile(path);
    EXPECT_EQ(image.find("hidden movie"), std::string::npos);
    EXPECT_EQ(image.find("paki"), std::string::npos);
    EXPECT_NE(image.find("open text"), std::string::npos);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(HeaderOf(image).ScrambleSpec), 8),
              std::string(reinterpret_cast<const char*>(spec), 8));

    cPakFile pak(path, true);
    EXPECT_EQ(pak.Entry(0).Scrambled, 1);
    EXPECT_EQ(ObjectBytes(pak, PakTypes::MovieData, 1), "hidden movie");
    cFile copy;
    copy.Create(dir.File("movie.swf"), FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    pak.CopyTo(PakTypes::MovieData, 1, copy);
    copy.Close();
    EXPECT_EQ(ReadWholeFile(dir.File("movie.swf")), "hidden movie");
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 1), "open text");
}

TEST(PakWrite, ScramblingIsIgnoredInAPackageThatDoesNotScramble)
{
    cScratchDir dir;
    cPakFile pak(dir.File("plain.pak"), false, nullptr, ReadWrite);
    PutBytes(pak, PakTypes::MovieData, 1, "visible", true);
    EXPECT_EQ(pak.Entry(0).Scrambled, 0);
    EXPECT_NE(ReadWholeFile(dir.File("plain.pak")).find("visible"), std::string::npos);
}

TEST(PakWrite, StoresIntoAPackageBehindAHostFile)
{
    cScratchDir dir;
    std::string path = dir.File("saver.scr");
    std::string host = "MZ host program";
    WriteWholeFile(path, BuildPackageImage({{PakTypes::Text, 1, "first"}}, host));
    {
        cPakFile pak(path, true, nullptr, ReadWrite);
        PutBytes(pak, PakTypes::MovieData, 1, "movie");
        EXPECT_EQ(pak.Position(PakTypes::MovieData, 1), host.size() + 5);
    }
    std::string image = ReadWholeFile(path);
    EXPECT_EQ(image.substr(0, host.size()), host);
    EXPECT_EQ(image.substr(host.size(), 10), "firstmovie");
    EXPECT_EQ(+HeaderOf(image).Base, host.size());
}

TEST(PakWrite, ClosingCompactsDeadEntriesAway)
{
    cScratchDir dir;
    std::string path = dir.File("saver.scr");
    std::string host = "MZ" + std::string(100, 'h');
    WriteWholeFile(path, BuildPackageImage({}, host));
    {
        cPakFile pak(path, true, nullptr, ReadWrite);
        PutBytes(pak, PakTypes::Text, 1, "aa");
        PutBytes(pak, PakTypes::MovieData, 1, "movie one");
        PutBytes(pak, PakTypes::Text, 1, "a longer text");  // retires the first text
        PutBytes(pak, PakTypes::MovieData, 2, "movie two");
        EXPECT_EQ(pak.Count(), 4u);
    }
    std::string image = ReadWholeFile(path);
    EXPECT_EQ(image.substr(0, host.size()), host);
    EXPECT_EQ(+HeaderOf(image).Base, host.size());
    EXPECT_EQ(+DirectoryOf(image).Count, 3u);
    EXPECT_EQ(+DirectoryOf(image).Capacity, 200u);
    EXPECT_EQ(image.size(), host.size() + 9 + 13 + 9 + 4816 + 144);
    EXPECT_EQ(image.substr(host.size(), 31), "movie onea longer textmovie two");
    const PakEntry* entries = EntriesOf(image);
    EXPECT_EQ(+entries[0].Offset, 0u);
    EXPECT_EQ(+entries[1].Offset, 9u);
    EXPECT_EQ(+entries[2].Offset, 22u);
    EXPECT_FALSE(FileExists(path + "1"));

    cPakFile pak(path, true);
    EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 1), "a longer text");
    EXPECT_EQ(ObjectBytes(pak, PakTypes::MovieData, 2), "movie two");
}

TEST(PakWrite, ClosingWithoutDeadEntriesWritesNothing)
{
    cScratchDir dir;
    std::string path = dir.File("clean.pak");
    WriteWholeFile(path, BuildPackageImage({{PakTypes::Text, 1, "one"}}));
    FILETIME before = {};
    {
        cFile file;
        file.Open(path, GENERIC_READ, FILE_SHARE_READ);
        GetFileTime(file.NativeHandle(), nullptr, nullptr, &before);
        file.Close();
    }
    Sleep(20);
    { cPakFile pak(path, true, nullptr, ReadWrite); }
    cFile file;
    file.Open(path, GENERIC_READ, FILE_SHARE_READ);
    FILETIME after = {};
    GetFileTime(file.NativeHandle(), nullptr, nullptr, &after);
    file.Close();
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
    EXPECT_FALSE(FileExists(path + "1"));
}

TEST(PakWrite, AFailedReplacementLeavesTheOriginalAndNoTemporaryFile)
{
    cScratchDir dir;
    std::string path = dir.File("busy.scr");
    std::string image = PackageWithDeadEntry("MZ");
    WriteWholeFile(path, image);

    // Another reader holds the file without delete sharing, as Windows does
    // for a running program: it cannot be replaced.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    { cPakFile pak(path, true, nullptr, ReadWrite); }
    CloseHandle(holder);

    EXPECT_EQ(ReadWholeFile(path), image);
    EXPECT_FALSE(FileExists(path + "1"));
}

TEST(PakWrite, AFailedCompactionLeavesTheOriginal)
{
    cScratchDir dir;
    std::string path = dir.File("broken.pak");
    std::string image = PackageWithDeadEntry();
    WriteWholeFile(path, image);
    // A folder where the compacted copy would be written.
    ASSERT_TRUE(CreateDirectoryA((path + "1").c_str(), nullptr));

    { cPakFile pak(path, true, nullptr, ReadWrite); }
    EXPECT_EQ(ReadWholeFile(path), image);
    EXPECT_EQ(GetFileAttributesA((path + "1").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              DWORD{FILE_ATTRIBUTE_DIRECTORY});
}

TEST(PakWrite, APackageOpenedForReadingIsNeverWritten)
{
    cScratchDir dir;
    std::string path = dir.File("saver.scr");
    std::string image = PackageWithDeadEntry("MZ");
    WriteWholeFile(path, image);
    {
        cPakFile pak(path, true);
        EXPECT_EQ(ObjectBytes(pak, PakTypes::Text, 1), "live");
    }
    EXPECT_EQ(ReadWholeFile(path), image);
    EXPECT_FALSE(FileExists(path + "1"));
}
