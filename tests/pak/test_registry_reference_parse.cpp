#include <gtest/gtest.h>

#include <string>

#include "pak/registry_reference.h"

TEST(RegistryReference, RecognisesThePrefixInAnyCase)
{
    EXPECT_TRUE(IsRegistryReference("<registry,a,b>"));
    EXPECT_TRUE(IsRegistryReference("<REGISTRY,a,b>"));
    EXPECT_TRUE(IsRegistryReference("<ReGiStRy"));
    EXPECT_FALSE(IsRegistryReference("registry,a,b>"));
    EXPECT_FALSE(IsRegistryReference("<registr"));
    EXPECT_FALSE(IsRegistryReference("http://example.com/"));
    EXPECT_FALSE(IsRegistryReference(""));
}

TEST(RegistryReference, SplitsKeyPathAndValueName)
{
    char key[ReferencePartSize];
    char value[ReferencePartSize];
    ASSERT_TRUE(SplitRegistryReference("<REGISTRY,Software\\A\\B,Link>", key, value));
    EXPECT_STREQ(key, "Software\\A\\B");
    EXPECT_STREQ(value, "Link");

    ASSERT_TRUE(SplitRegistryReference("<registry,k,v>trailing,text>", key, value));
    EXPECT_STREQ(key, "k");
    EXPECT_STREQ(value, "v");

    ASSERT_TRUE(SplitRegistryReference("<registry,,>", key, value));
    EXPECT_STREQ(key, "");
    EXPECT_STREQ(value, "");
}

TEST(RegistryReference, RefusesMalformedOrOverlongReferences)
{
    char key[ReferencePartSize];
    char value[ReferencePartSize];
    const std::string long255(255, 'k');
    const std::string long256(256, 'k');
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {"<registry>", false},
        {"<registry,Software\\A\\B>", false},       // one comma only
        {"<registry,Software\\A\\B,Link", false},   // no ">" after the second comma
        {"<registry,k>,v", false},                   // the ">" must follow the second comma
        {"<registry," + long255 + ",v>", true},
        {"<registry," + long256 + ",v>", false},
        {"<registry,k," + long255 + ">", true},
        {"<registry,k," + long256 + ">", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitRegistryReference(c.text.c_str(), key, value), c.accepted) << c.text;
}
