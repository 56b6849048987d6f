#pragma once
// The fixture of the whole-program tests: a scratch folder that holds the
// test's screen saver and serves as the saver's temporary-files folder,
// and what the driver sees of the screen and does with mouse and keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/scratch_dir.h"
#include "tests/e2e/saver_builder.h"
#include "tests/e2e/saver_process.h"

constexpr uint32_t Red = 0xE02020, Green = 0x20C020, Blue = 0x2040E0;

class WholeProgram : public ::testing::Test {
protected:
    // Builds the saver of movies; fails the test when the tool refuses.
    std::string Build(const std::vector<sTestSaverMovie>& movies, const std::string& name = "saver");

    std::unique_ptr<cSaverProcess> Start(const std::string& saver, const std::string& arguments);

    // Where the point (x, y) of a full-screen movie's stage (400 × 300
    // pixels) is on the screen.
    static POINT StagePoint(int x, int y);
    // The colour (0xRRGGBB) of the screen at point, by default its centre.
    static uint32_t ScreenColor(const std::optional<POINT>& point = std::nullopt);
    // Waits until the point shows one of colours; returns it, or 0.
    static uint32_t WaitForScreenColor(const std::vector<uint32_t>& colors, DWORD timeoutMs,
                                       const std::optional<POINT>& point = std::nullopt);

    // Moves the pointer by dx pixels, as a user's mouse does.
    static void MoveMouseBy(int dx);
    // Moves the pointer to point and clicks the left button there.
    static void ClickAt(const POINT& point);
    // Presses and releases a key, as a user's keyboard does.
    static void PressKey(WORD key);

    // Whether any of the first count test movie files is in the saver's
    // temporary-files folder.
    bool MovieFilesLeft(size_t count) const;

    // Damages the package behind saver: its header says that its
    // directory is too small to be one.
    static void DamagePackage(const std::string& saver);

    cScratchDir Scratch;
};
