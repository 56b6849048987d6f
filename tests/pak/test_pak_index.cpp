#include <gtest/gtest.h>

#include <string>

#include "tests/pak/memory_package.h"

namespace {

const std::string Path = "C:\\savers\\night.scr";
const std::string CorruptText = "The file is missing or corrupt. " + Path;
// A file that holds no package at all fails with the same text, told apart
// by its type.
const std::string NoPackageText = "no package: " + CorruptText;

// The message of the runtime error that loading image gives, or "" when it
// loads; the failure of a file without a package is marked "no package: ".
std::string LoadFailure(const std::string& image)
{
    cMemorySource source(image);
    cPakIndex index;
    try {
        index.Load(source, Path);
    } catch (const cNoPackageError& error) {
        return std::string("no package: ") + error.what();
    } catch (const cRuntimeError& error) {
        return error.what();
    }
    return "";
}

cPakIndex Loaded(const std::string& image)
{
    cMemorySource source(image);
    cPakIndex index;
    index.Load(source, Path);
    return index;
}

std::string ReadBack(const cPakIndex& index, const std::string& image, uint32_t slot)
{
    cMemorySource source(image);
    uint32_t size = 0;
    uint8_t* buffer = index.ReadObject(source, slot, size);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    EXPECT_EQ(buffer[size], 0) << "object buffers end with a zero byte";
    free(buffer);
    return bytes;
}

}  // namespace

TEST(PakIndex, LoadsAStandaloneAndAnAppendedPackageAlike)
{
    std::vector<sTestObject> objects = {{PakTypes::Text, 1, std::string("title", 6)},
                                        {PakTypes::MovieData, 1, "FWS movie bytes"}};
    std::string standalone = BuildPackageImage(objects);
    std::string host(1000, 'h');
    std::string appended = BuildPackageImage(objects, host);
    ASSERT_EQ(appended.substr(0, 1000), host);
    // Everything but the header's Base field is the same bytes.
    std::string tail = appended.substr(1000);
    EXPECT_EQ(+HeaderOf(tail).Base, 1000u);
    HeaderOf(tail).Base = 0;
    EXPECT_EQ(tail, standalone);

    for (const std::string* image : {&standalone, &appended}) {
        cPakIndex index = Loaded(*image);
        EXPECT_EQ(index.Path, Path);
        EXPECT_EQ(index.Count(), 2u);
        int slot = index.Find(PakTypes::MovieData, 1);
        ASSERT_EQ(slot, 1);
        EXPECT_EQ(index.ObjectPosition(1), index.Header.Base + 6);
        EXPECT_EQ(ReadBack(index, *image, 1), "FWS movie bytes");
    }
}

TEST(PakIndex, RefusesDamagedPackages)
{
    const std::string good = BuildPackageImage({{PakTypes::Text, 1, "abc"}});
    auto damaged = [&](auto change) {
        std::string image = good;
        change(image);
        return image;
    };
    const struct {
        const char* what;
        std::string image;
        std::string failure;
    } cases[] = {
        {"shorter than a header", good.substr(good.size() - 143), NoPackageText},
        {"no header magic", damaged([](std::string& i) { HeaderOf(i).Magic = PakType("pakx"); }), NoPackageText},
        {"a program without a package", "MZ" + std::string(300, 'p'), NoPackageText},
        {"no directory magic", damaged([](std::string& i) { DirectoryOf(i).Magic = PakType("pakj"); }),
         CorruptText},
        {"an entry reaching into the directory",
         damaged([](std::string& i) { reinterpret_cast<PakEntry*>(&DirectoryOf(i) + 1)->Size = 4; }), CorruptText},
        {"an entry beginning in the directory",
         damaged([](std::string& i) { reinterpret_cast<PakEntry*>(&DirectoryOf(i) + 1)->Offset = 3; }),
         CorruptText},
        {"directory size below 16", damaged([](std::string& i) { HeaderOf(i).DirectorySize = 15; }), CorruptText},
        {"count above capacity", damaged([](std::string& i) { DirectoryOf(i).Count = 201; }), CorruptText},
        {"directory too small for its capacity", damaged([](std::string& i) { DirectoryOf(i).Capacity = 201; }),
         CorruptText},
        {"base and data end past 4 GiB",
         damaged([](std::string& i) { HeaderOf(i).Base = 0xFFFFFFFFu; }), CorruptText},
        {"data end past the end of the file", damaged([](std::string& i) { HeaderOf(i).DataEnd = 100000; }),
         MemoryEndOfFileText},
        {"directory size past the end of the file",
         damaged([](std::string& i) { HeaderOf(i).DirectorySize = 0xFFFFFF00u; }), MemoryEndOfFileText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadFailure(c.image), c.failure) << c.what;

    EXPECT_EQ(LoadFailure(good), "");
    // Exactly one header and nothing else is still too little: the
    // directory behind DataEnd 0 would lie past the end.
    EXPECT_EQ(LoadFailure(good.substr(good.size() - 144)), MemoryEndOfFileText);
}

TEST(PakIndex, AnEmptyPackageFindsNothing)
{
    std::string image = BuildPackageImage({});
    EXPECT_EQ(image.size(), 160u);
    cPakIndex index = Loaded(image);
    EXPECT_EQ(index.Count(), 0u);
    EXPECT_EQ(index.Find(PakTypes::Saver, 0), -1);
    EXPECT_EQ(index.CountOfType(PakTypes::MovieData), 0u);
}

TEST(PakIndex, LookupsSkipDeadEntries)
{
    sTestObject dead{PakTypes::Text, 5, "old"};
    dead.Deleted = true;
    std::string image = BuildPackageImage({dead, {PakTypes::MovieData, 1, "m"}, {PakTypes::Text, 5, "new"}});
    cPakIndex index = Loaded(image);
    EXPECT_EQ(index.Find(PakTypes::Text, 5), 2);
    EXPECT_EQ(ReadBack(index, image, 2), "new");
    EXPECT_EQ(index.CountOfType(PakTypes::Text), 1u);
    EXPECT_EQ(index.Find(PakTypes::Text, 6), -1);
    EXPECT_EQ(index.Find(PakTypes::Movie, 1), -1);  // "MOV" is not "FLPR"
}

TEST(PakIndex, NewIdCountsDeadEntriesAndStartsAtOne)
{
    sTestObject dead{PakTypes::Movie, 7, "x"};
    dead.Deleted = true;
    cPakIndex index = Loaded(BuildPackageImage({{PakTypes::Movie, 1, "a"},
                                                {PakTypes::Movie, 3, "b"},
                                                dead,
                                                {PakTypes::Text, 40, "t"},
                                                {PakTypes::Image, -9, "negative"}}));
    EXPECT_EQ(index.NewId(PakTypes::Movie), 8);
    EXPECT_EQ(index.NewId(PakTypes::Text), 41);
    EXPECT_EQ(index.NewId(PakTypes::Image), 1);
    EXPECT_EQ(index.NewId(PakTypes::Saver), 1);

    cPakIndex full = Loaded(BuildPackageImage({{PakTypes::Text, INT32_MAX, "last"}}));
    try {
        full.NewId(PakTypes::Text);
        ADD_FAILURE() << "an id past the largest 32-bit number was chosen";
    } catch (const cRuntimeError& error) {
        EXPECT_STREQ(error.what(), "No free object id is left in the package.");
    }
}

TEST(PakIndex, DirectoryGrowsBy200Slots)
{
    cPakIndex index;
    index.InitEmpty(nullptr);
    EXPECT_TRUE(index.GrowDirectory());
    EXPECT_EQ(index.Capacity(), 200u);
    EXPECT_EQ(index.Header.DirectorySize, 4816u);
    for (int i = 1; i < 200; ++i)
        ASSERT_FALSE(index.GrowDirectory()) << i;
    index.Entry(199).Id = 199;
    EXPECT_TRUE(index.GrowDirectory());  // the 201st slot
    EXPECT_EQ(index.Count(), 201u);
    EXPECT_EQ(index.Capacity(), 400u);
    EXPECT_EQ(index.Header.DirectorySize, 9616u);
    EXPECT_EQ(index.Directory.size(), 9616u);
    EXPECT_EQ(index.Entry(199).Id, 199);  // the old slots were kept
}

TEST(PakIndex, ChooseSlotRewritesInPlaceOrRetiresTheOldEntry)
{
    cPakIndex index = Loaded(BuildPackageImage({{PakTypes::Text, 1, std::string(12, 't')}}));

    sPakSlotChoice smaller = index.ChooseSlot(PakTypes::Text, 1, 10);
    EXPECT_EQ(smaller.Index, 0);
    EXPECT_EQ(smaller.Id, 1);
    EXPECT_EQ(index.Entry(0).Deleted, 0);

    sPakSlotChoice larger = index.ChooseSlot(PakTypes::Text, 1, 20);
    EXPECT_EQ(larger.Index, -1);
    EXPECT_EQ(larger.Id, 1);
    EXPECT_EQ(index.Entry(0).Deleted, 1);

    sPakSlotChoice fresh = index.ChooseSlot(PakTypes::Text, NoId, 3);
    EXPECT_EQ(fresh.Index, -1);
    EXPECT_EQ(fresh.Id, 2);
}

TEST(PakIndex, PurgeKeepsLiveEntriesInOrderAndTheCapacity)
{
    sTestObject dead{PakTypes::Text, 1, "dead"};
    dead.Deleted = true;
    cPakIndex index = Loaded(BuildPackageImage({{PakTypes::Movie, 1, "a"}, dead, {PakTypes::Text, 1, "live"}}));
    EXPECT_TRUE(index.Purge());
    EXPECT_EQ(index.Count(), 2u);
    EXPECT_EQ(index.Capacity(), 200u);
    EXPECT_EQ(index.Directory.size(), 4816u);
    EXPECT_EQ(index.Entry(0).Type, PakTypes::Movie);
    EXPECT_EQ(index.Entry(1).Type, PakTypes::Text);
    EXPECT_EQ(index.Entry(1).Size, 4u);
    EXPECT_EQ(index.Entry(2).Type, 0u);  // the freed slot is zero
    EXPECT_FALSE(index.Purge());
}

TEST(PakIndex, ScrambledDirectoryAndObjectsReadBackPlain)
{
    const uint8_t spec[ScrambleSpecSize] = {6, 0, 29, 0x5A, 83, 0, 13, 0};
    sTestObject secret{PakTypes::MovieData, 1, "secret movie"};
    secret.Scrambled = true;
    std::string image = BuildPackageImage({secret, {PakTypes::Text, 1, "plain"}}, "", spec);
    EXPECT_EQ(image.find("secret movie"), std::string::npos);
    EXPECT_EQ(image.find("paki"), std::string::npos);  // the directory is scrambled in the file
    EXPECT_NE(image.find("plain"), std::string::npos);

    cPakIndex index = Loaded(image);
    EXPECT_EQ(index.Find(PakTypes::MovieData, 1), 0);
    EXPECT_EQ(ReadBack(index, image, 0), "secret movie");
    EXPECT_EQ(ReadBack(index, image, 1), "plain");
}

TEST(PakIndex, AnObjectOutsideTheFileFailsAloneAndLeavesThePackageUsable)
{
    std::string image = BuildPackageImage({{PakTypes::Text, 1, "one"}, {PakTypes::Text, 2, "two"}});
    cPakIndex index = Loaded(image);
    cMemorySource source(image);
    uint32_t size = 0;
    for (uint32_t offset : {100000u, 0xFFFFFFF0u}) {
        index.Entry(0).Offset = offset;
        try {
            free(index.ReadObject(source, 0, size));
            ADD_FAILURE() << "read outside the file succeeded";
        } catch (const cRuntimeError& error) {
            EXPECT_STREQ(error.what(), MemoryEndOfFileText);
        }
    }
    EXPECT_EQ(ReadBack(index, image, 1), "two");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The sanitizer build runs with an allocation limit (max_allocation_size_mb),
// which lets a large object stand for one that does not fit into memory.
TEST(PakIndex, AnObjectTooLargeForMemoryCannotBeAllocated)
{
    // A source that claims 4 GiB and never gets to be read.
    class cHugeSource : public cPakSource {
    public:
        uint32_t Size() override { return 0xFFFFFFFFu; }
        void ReadAt(uint32_t, void*, uint32_t) override { FAIL() << "nothing may be read"; }
        [[noreturn]] void FailEndOfFile() override { throw cRuntimeError(MemoryEndOfFileText); }
    } source;
    cPakIndex index;
    index.InitEmpty(nullptr);
    index.GrowDirectory();
    index.FillEntry(0, PakTypes::MovieData, 1, 0, 0xF0000000u, false, 0);
    try {
        uint32_t size = 0;
        free(index.ReadObject(source, 0, size));
        ADD_FAILURE() << "a 3.75 GiB object was allocated";
    } catch (const cRuntimeError& error) {
        EXPECT_STREQ(error.what(), "Can't allocate pak.");
    }
}
#endif
#endif
