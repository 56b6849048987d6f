/*
 * Checks, without touching the disk, the rule that decides whether a directory entry passes an
 * attribute mask. Each row gives a mask, a name, the entry's attributes and the expected answer.
 */
#include <gtest/gtest.h>

#include "support/find_match.h"

TEST(FindEntryMatches, FollowsTheAttributeRule)
{
    // An entry passes when it shares a bit with the mask: 0x8A5 and 0x20 share 0x20, but 0x8A5 and
    // a directory's 0x10 share nothing. Attributes of 0 are tested as the normal bit, 0x80, which
    // 0x8A5 has and 0x20 lacks.
    const struct {
        uint32_t mask;
        const char* name;
        uint32_t attributes;
        bool matches;
    } cases[] = {
        {AttributeDirectory, "dir", AttributeDirectory, true},
        {AttributeDirectory, ".", AttributeDirectory, false},
        {AttributeDirectory, "..", AttributeDirectory, false},
        {AttributeDirectory, "file.txt", 0x20, false},
        {0x8A5, "file.txt", 0x20, true},          // archive
        {0x8A5, "file.txt", 0x01, true},          // read-only
        {0x8A5, "file.txt", 0, true},             // no attributes: counts as normal
        {0x20, "file.txt", 0, false},             // mask without the normal bit
        {0x8A5, "sub", AttributeDirectory, false},
        {0, "file.txt", 0x20, false},             // an empty mask matches nothing
        {0, "file.txt", 0, false},
        {AttributeNormal, "...", 0, true},        // only "." and ".." are skipped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindEntryMatches(c.mask, c.name, c.attributes), c.matches)
            << "mask " << std::hex << c.mask << " name " << c.name << " attributes " << c.attributes;
    }
}
