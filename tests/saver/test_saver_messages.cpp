#include <gtest/gtest.h>

#include <string>

#include "saver/saver_messages.h"

namespace {

const std::string Address = "https://example.com/player";
const std::string Requirement =
    "This screensaver requires Macromedia(tm) Flash Player version 6 or better. Download the Flash Player from " +
    Address;

}  // namespace

TEST(SaverMessages, AFailuresOwnTextLosesItsClosingStopsBeforeTheNextSentence)
{
    const struct {
        const char* Reason;
        std::string Player, Unpack, Startup;
    } cases[] = {
        {"End of file. ", "End of file. " + Requirement + ".", "The movie cannot be unpacked: End of file.",
         "Error initializing screensaver. End of file."},
        {"Pak not found.", "Pak not found. " + Requirement + ".", "The movie cannot be unpacked: Pak not found.",
         "Error initializing screensaver. Pak not found."},
        {"Access is denied.\r\n", "Access is denied. " + Requirement + ".",
         "The movie cannot be unpacked: Access is denied.", "Error initializing screensaver. Access is denied."},
        {"The file is missing or corrupt. C:\\night.scr",
         "The file is missing or corrupt. C:\\night.scr. " + Requirement + ".",
         "The movie cannot be unpacked: The file is missing or corrupt. C:\\night.scr.",
         "Error initializing screensaver. The file is missing or corrupt. C:\\night.scr."},
        {". . ", Requirement + ".", "The movie cannot be unpacked.", "Error initializing screensaver."},
        {nullptr, Requirement + ".", "The movie cannot be unpacked.", "Error initializing screensaver."},
    };
    for (const auto& c : cases) {
        std::string name = c.Reason != nullptr ? c.Reason : "(none)";
        EXPECT_EQ(PlayerFailureMessage(c.Reason, 6, Address), c.Player) << name;
        EXPECT_EQ(UnpackFailureMessage(c.Reason), c.Unpack) << name;
        EXPECT_EQ(StartupFailureMessage(false, c.Reason), c.Startup) << name;
    }
}

TEST(SaverMessages, AProgramWithoutPackageSaysSoWhateverTheReason)
{
    for (const char* reason : {"The file is missing or corrupt. C:\\velmorantix.scr", static_cast<const char*>(nullptr)})
        EXPECT_EQ(StartupFailureMessage(true, reason),
                  "This screen saver carries no package; build one with saverpak build");
}

TEST(SaverMessages, TheVersionMessageEndsWithTheDetectedVersion)
{
    EXPECT_EQ(VersionMessage(6, 5, Address), Requirement + ". Version detected=5. ");
}
