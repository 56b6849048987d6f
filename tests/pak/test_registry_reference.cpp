#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pak/registry_reference.h"
#include "tests/common/machine_key.h"

TEST(ResolveReference, HasFourOutcomes)
{
    cTestMachineKey key("Software\\VelmorantixTests\\Resolve" + std::to_string(GetCurrentProcessId()));
    key.SetString("Link", "http://example.com/");
    const struct {
        std::string text;
        bool resolved;
        std::string out;
    } cases[] = {
        {"http://plain.example/", true, "http://plain.example/"},
        {"<registry," + key.Path + ",Link>", true, "http://example.com/"},
        {"<Registry," + key.Path + ",Missing>", true, "fallback"},  // key opens, value unreadable
        {"<registry,Software\\VelmorantixTests\\NoSuchKey,Link>", false, "fallback"},
        {"<registry," + key.Path + ",Link", false, "fallback"},
    };
    for (const auto& c : cases) {
        char out[300] = "untouched";
        EXPECT_EQ(ResolveReference(c.text.c_str(), "fallback", out, sizeof out), c.resolved) << c.text;
        EXPECT_EQ(std::string(out), c.out) << c.text;
    }
}

TEST(ResolveReference, CutsTheResultToTheBuffer)
{
    char out[8];
    EXPECT_TRUE(ResolveReference("http://example.com/", "", out, sizeof out));
    EXPECT_STREQ(out, "http://");
}
