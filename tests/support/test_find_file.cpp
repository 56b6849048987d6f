/*
 * Checks the helpers built on Windows' file search: a test for directories, a search filtered by
 * attributes, and a look-up of a file's long name. A search runs from FindFirst through FindNext
 * until one returns false, then Close, and each entry found is left in the object's fields. Every
 * test fills its own scratch folder first.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/find_file.h"
#include "tests/common/scratch_dir.h"

TEST(IsExistingDirectory, TellsDirectoriesFromFilesAndMissingPaths)
{
    cScratchDir dir;
    WriteWholeFile(dir.File("file.txt"), "x");
    ASSERT_TRUE(CreateDirectoryA(dir.File("sub").c_str(), nullptr));

    EXPECT_TRUE(IsExistingDirectory(dir.Path().c_str()));
    EXPECT_TRUE(IsExistingDirectory(dir.File("sub").c_str()));
    EXPECT_FALSE(IsExistingDirectory(dir.File("file.txt").c_str()));
    EXPECT_FALSE(IsExistingDirectory(dir.File("missing").c_str()));
}

TEST(FindFile, SkipsDotEntriesAndFiltersByAttributes)
{
    cScratchDir dir;
    WriteWholeFile(dir.File("a.txt"), "a");
    WriteWholeFile(dir.File("b.txt"), "bb");
    ASSERT_TRUE(CreateDirectoryA(dir.File("sub").c_str(), nullptr));

    // Runs one whole search and collects the names in a set, so the order in which Windows lists
    // them does not matter.
    auto list = [&](uint32_t mask) {
        std::set<std::string> names;
        cFindFile search;
        for (bool found = search.FindFirst(mask, (dir.Path() + "\\*").c_str()); found; found = search.FindNext())
            names.insert(search.Name);
        search.Close();
        EXPECT_FALSE(search.FindNext());  // no open search any more
        return names;
    };
    EXPECT_EQ(list(FILE_ATTRIBUTE_DIRECTORY), (std::set<std::string>{"sub"}));
    // This mask lacks the directory bit, 0x10, so the folder is left out.
    EXPECT_EQ(list(0x8A5), (std::set<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(list(0), std::set<std::string>{});
}

TEST(FindFile, CopiesTheEntryFound)
{
    cScratchDir dir;
    WriteWholeFile(dir.File("sized.bin"), std::string(1234, 'z'));
    cFindFile search;
    // A path without wildcards finds just that one file.
    ASSERT_TRUE(search.FindFirst(0x8A5, dir.File("sized.bin").c_str()));
    EXPECT_STREQ(search.Name, "sized.bin");
    EXPECT_EQ(search.SizeLow, 1234u);
    EXPECT_EQ(search.SizeHigh, 0u);
    EXPECT_EQ(search.Attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(GetLongFileName, GivesTheLongNameOfAShortPath)
{
    cScratchDir dir;
    std::string longPath = dir.File("A Rather Long Screen Saver Name.scr");
    WriteWholeFile(longPath, "x");
    char shortPath[MAX_PATH];
    // The result is 0 on failure and the needed size when the buffer is too small, so both are
    // ruled out below. On a volume without short names the long path comes back, and the test
    // still holds.
    DWORD length = GetShortPathNameA(longPath.c_str(), shortPath, sizeof shortPath);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, sizeof shortPath);

    char name[MAX_PATH];
    EXPECT_TRUE(GetLongFileName(name, sizeof name, shortPath));
    EXPECT_STREQ(name, "A Rather Long Screen Saver Name.scr");
}

TEST(GetLongFileName, GivesThePathItselfWhenNothingIsFound)
{
    cScratchDir dir;
    std::string missing = dir.File("missing.scr");
    char name[MAX_PATH];
    // The result is false, yet the buffer is filled with the whole path as given. On success it
    // holds only the last part, without the folder.
    EXPECT_FALSE(GetLongFileName(name, sizeof name, missing.c_str()));
    EXPECT_EQ(std::string(name), missing);

    // A directory is not a file for this look-up.
    EXPECT_FALSE(GetLongFileName(name, sizeof name, dir.Path().c_str()));
    EXPECT_EQ(std::string(name), dir.Path());
}
