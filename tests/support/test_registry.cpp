/*
 * Checks cRegistry against the real registry. Each test works below a key of its own, which the
 * fixture deletes afterwards. Store and direct Windows calls set up or inspect data without the
 * class, so that an error made alike in its reading and writing cannot hide. Otherwise a test
 * opens or creates the key, reads and writes values, and closes it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/registry.h"

namespace {

// A key of its own below HKEY_CURRENT_USER for each test, removed afterwards.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel runs and separate tests out of each
        // other's keys.
        KeyPath = "Software\\VelmorantixTests\\" + std::to_string(GetCurrentProcessId()) + "\\" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, KeyPath.c_str()); }

    // Stores raw data under name, bypassing the class under test.
    void Store(const char* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key;
        // Opens the key, or creates it with its parents if missing, so a test can store values
        // before it uses the class. A failed ASSERT leaves only this helper, not the test.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    std::string KeyPath;
};

}  // namespace

TEST_F(Registry, CreateMakesMissingParentsAndOpenFindsTheKey)
{
    cRegistry registry;
    // Open must not create the key, or the checks for missing keys would mean nothing.
    EXPECT_FALSE(registry.Open(HKEY_CURRENT_USER, KeyPath.c_str()));
    ASSERT_TRUE(registry.Create(HKEY_CURRENT_USER, (KeyPath + "\\deeper\\still").c_str()));
    registry.Close();
    // The key in the middle was never named on its own, so finding it shows that Create made the
    // whole chain.
    EXPECT_TRUE(registry.Open(HKEY_CURRENT_USER, (KeyPath + "\\deeper").c_str()));
    registry.Close();
    registry.Close();  // closing twice does nothing
}

TEST_F(Registry, IntegersRoundTripAndMissingValuesGiveTheDefault)
{
    cRegistry registry;
    ASSERT_TRUE(registry.Create(HKEY_CURRENT_USER, KeyPath.c_str()));
    EXPECT_EQ(registry.ReadInt("Sound", 7), 7);
    EXPECT_TRUE(registry.WriteInt("Sound", 0));
    // A stored 0 has to come back as 0 and not be taken for a missing value, which would give 7.
    EXPECT_EQ(registry.ReadInt("Sound", 7), 0);
    EXPECT_TRUE(registry.WriteInt("Music", -5));
    EXPECT_EQ(registry.ReadInt("Music", 1), -5);
    registry.Close();

    DWORD type = 0, data = 0, size = sizeof data;
    // Asks Windows directly, to check the stored type and bits: -5 is kept as 0xFFFFFFFB.
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, KeyPath.c_str(), "Music", RRF_RT_ANY, &type, &data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(data, static_cast<DWORD>(-5));
}

TEST_F(Registry, ReadIntZeroExtendsShortDataAndRefusesLongData)
{
    Store("short", REG_BINARY, "\x34\x12", 2);
    Store("long", REG_BINARY, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    Store("text", REG_SZ, "1", 2);
    cRegistry registry;
    ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, KeyPath.c_str()));
    // The bytes 34 12 are read lowest first, and the missing upper two count as zero. With the
    // default's bits left in them, the result would be 0xFFFF1234.
    EXPECT_EQ(registry.ReadInt("short", -1), 0x1234);
    EXPECT_EQ(registry.ReadInt("long", -1), -1);
    // The text is stored as the bytes 31 00, which read as the number 0x31, the character '1'.
    EXPECT_EQ(registry.ReadInt("text", -1), '1');  // the type is not checked
    registry.Close();
}

TEST_F(Registry, ReadStringGivesTheTextOrTheDefault)
{
    Store("ProgramDir", REG_SZ, "hello", 6);
    cRegistry registry;
    ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, KeyPath.c_str()));

    char buffer[260];
    // The result counts the terminator, so five letters give 6. A result of 0 means that the
    // stored text was not used.
    EXPECT_EQ(registry.ReadString("ProgramDir", "", sizeof buffer, buffer), 6u);
    EXPECT_STREQ(buffer, "hello");

    EXPECT_EQ(registry.ReadString("Missing", "fallback", sizeof buffer, buffer), 0u);
    EXPECT_STREQ(buffer, "fallback");

    // "hello" and its terminator need 6 bytes: 5 is too small, a failed read.
    char small[5];
    EXPECT_EQ(registry.ReadString("ProgramDir", "dflt", sizeof small, small), 0u);
    EXPECT_STREQ(small, "dflt");

    // A default too long for the buffer is cut, never overrun.
    char tiny[4];
    EXPECT_EQ(registry.ReadString("Missing", "much too long", sizeof tiny, tiny), 0u);
    EXPECT_STREQ(tiny, "muc");
    registry.Close();
}

TEST_F(Registry, ReadStringTerminatesDataStoredWithoutTerminator)
{
    Store("raw", REG_BINARY, "abc", 3);
    cRegistry registry;
    ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, KeyPath.c_str()));

    char buffer[8];
    // The filler leaves no zero byte behind the data, so the terminator found must come from
    // ReadString. It is counted too: 3 stored bytes give 4.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(registry.ReadString("raw", "", sizeof buffer, buffer), 4u);
    EXPECT_STREQ(buffer, "abc");

    // Three unterminated bytes in a three-byte buffer leave no room for the
    // terminator: the default is used instead.
    char exact[3];
    EXPECT_EQ(registry.ReadString("raw", "d", sizeof exact, exact), 0u);
    EXPECT_STREQ(exact, "d");
    registry.Close();
}

TEST_F(Registry, WithoutAKeyReadsGiveDefaultsAndWritesFail)
{
    cRegistry registry;
    EXPECT_FALSE(registry.Open(HKEY_CURRENT_USER, KeyPath.c_str()));
    EXPECT_EQ(registry.ReadInt("Sound", 3), 3);
    char buffer[16] = "untouched";
    EXPECT_EQ(registry.ReadString("ProgramDir", "default", sizeof buffer, buffer), 0u);
    // With no key open the buffer is left alone, unlike a value missing from an open key, where
    // the default is copied in. A caller that may have no key has to fill the buffer beforehand.
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_FALSE(registry.WriteInt("Sound", 1));
    registry.Close();
}

TEST_F(Registry, KeyPathsOver255CharactersAreRefused)
{
    std::string path255 = KeyPath + "\\";
    // Pads the path to exactly 255 characters. The limit counts the whole path below the root key,
    // not just its last name.
    path255 += std::string(255 - path255.size(), 'k');
    ASSERT_EQ(path255.size(), 255u);
    std::string path256 = path255 + "k";

    cRegistry registry;
    EXPECT_FALSE(registry.Create(HKEY_CURRENT_USER, path256.c_str()));
    EXPECT_FALSE(registry.Open(HKEY_CURRENT_USER, path256.c_str()));
    ASSERT_TRUE(registry.Create(HKEY_CURRENT_USER, path255.c_str()));
    EXPECT_TRUE(registry.WriteInt("Sound", 1));
    registry.Close();

    // The refused path was not created either.
    HKEY key;
    // Asks Windows directly, because the class refuses this path for its length and could not tell
    // whether the key exists.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, path256.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
}
