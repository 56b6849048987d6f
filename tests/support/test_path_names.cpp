/*
 * Checks splitting a path into directory and name, and joining the two again. Both functions work
 * on text alone and write into buffers whose sizes the caller passes. They treat lack of room
 * differently: SplitPath cuts a part to fit, while MakePath fails and leaves an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/path_names.h"

TEST(SplitPath, SplitsAtTheLastSeparator)
{
    // Backslash, slash and colon all separate, and the one split at is dropped. "C:file" therefore
    // gives "C" and "file", which MakePath would join to "Cfile" and not to the original.
    const struct {
        const char* path;
        const char* directory;
        const char* name;
    } cases[] = {
        {"C:\\dir\\file.scr", "C:\\dir", "file.scr"},
        {"file.scr", "", "file.scr"},
        {"C:file", "C", "file"},
        {"C:\\dir/sub/x.swf", "C:\\dir/sub", "x.swf"},
        {"C:\\dir\\", "C:\\dir", ""},
        {"\\file", "", "file"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The filler shows that a part is written even when it is empty.
        char directory[PathBufferSize] = "untouched";
        char name[PathBufferSize] = "untouched";
        SplitPath(c.path, directory, sizeof directory, name, sizeof name);
        EXPECT_STREQ(directory, c.directory) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
    }
}

TEST(SplitPath, WritesOnlyTheRequestedParts)
{
    char name[PathBufferSize];
    // A null buffer with size 0 means that the part is not wanted.
    SplitPath("C:\\dir\\file.scr", nullptr, 0, name, sizeof name);
    EXPECT_STREQ(name, "file.scr");

    char directory[PathBufferSize];
    SplitPath("C:\\dir\\file.scr", directory, sizeof directory, nullptr, 0);
    EXPECT_STREQ(directory, "C:\\dir");
}

TEST(SplitPath, CutsPartsToSmallBuffers)
{
    char directory[5];
    char name[4];
    SplitPath("C:\\directory\\file.scr", directory, sizeof directory, name, sizeof name);
    // Five bytes hold four characters and the terminator, and the four-byte name buffer holds
    // three.
    EXPECT_STREQ(directory, "C:\\d");
    EXPECT_STREQ(name, "fil");
}

TEST(MakePath, JoinsWithOneBackslash)
{
    // A backslash is added only between two parts, and not after a separator or a colon: "C:" with
    // "x.swf" stays relative to the drive's current folder. Null counts as an empty part.
    const struct {
        const char* directory;
        const char* name;
        const char* path;
    } cases[] = {
        {"C:\\dir", "x.swf", "C:\\dir\\x.swf"},
        {"C:\\dir\\", "x.swf", "C:\\dir\\x.swf"},
        {"C:\\dir/", "x.swf", "C:\\dir/x.swf"},
        {"", "x.swf", "x.swf"},
        {nullptr, "x.swf", "x.swf"},
        {"C:", "x.swf", "C:x.swf"},
        {"C", "x.swf", "Cx.swf"},  // fewer than two characters: no separator is added
        {"C:\\dir", nullptr, "C:\\dir"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        char out[PathBufferSize];
        EXPECT_TRUE(MakePath(out, sizeof out, c.directory, c.name));
        // Null parts are replaced in the message, because a null string must not be streamed.
        EXPECT_STREQ(out, c.path) << (c.directory ? c.directory : "(none)") << " + " << (c.name ? c.name : "(none)");
    }
}

TEST(MakePath, RefusesAPathThatDoesNotFit)
{
    std::string directory(250, 'd');
    char out[PathBufferSize];
    // 250 + 1 + 9 = 260 characters need 261 bytes.
    EXPECT_FALSE(MakePath(out, sizeof out, directory.c_str(), "file.name"));
    // The buffer is emptied on failure, so a cut path that names some other file is never left
    // behind.
    EXPECT_STREQ(out, "");
    // 250 + 1 + 8 = 259 characters fit exactly.
    EXPECT_TRUE(MakePath(out, sizeof out, directory.c_str(), "file.nam"));
    EXPECT_EQ(std::string(out), directory + "\\file.nam");
}
