#include <gtest/gtest.h>

#include <vector>

#include "pak/pak_scramble.h"

namespace {

using Spec = uint8_t[ScrambleSpecSize];

std::vector<uint8_t> AllBytes()
{
    std::vector<uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

}  // namespace

TEST(Scramble, SingleOperationsTransformEveryByte)
{
    const struct {
        uint8_t operation, parameter, plain, stored;
    } cases[] = {
        {22, 3, 0x81, 0x30},   // stored rotated right by 3, read back rotated left
        {22, 11, 0x81, 0x30},  // only the parameter modulo 8 counts
        {22, 8, 0x81, 0x81},
        {38, 3, 0x81, 0x0C},   // stored rotated left by 3
        {29, 0x5A, 0x0F, 0x55},
        {61, 0, 0x01, 0x80},   // bit order reversed
        {61, 0, 0xB4, 0x2D},
        {83, 0, 0x12, 0x21},   // nibbles swapped
        {13, 0, 0x77, 0x77},   // no scrambling
        {99, 5, 0x77, 0x77},   // unknown operations leave the byte
    };
    for (const auto& c : cases) {
        Spec spec = {c.operation, c.parameter, 0, 0, 0, 0, 0, 0};
        uint8_t byte = c.plain;
        Scramble(spec, &byte, 1);
        EXPECT_EQ(byte, c.stored) << int(c.operation) << "/" << int(c.parameter);
        Unscramble(spec, &byte, 1);
        EXPECT_EQ(byte, c.plain) << int(c.operation) << "/" << int(c.parameter);
    }
}

TEST(Scramble, ChainedModeCyclesThroughItsPairs)
{
    // Exclusive-or 0x5A, nibble swap, then 13: a cycle of three that starts
    // again at the fourth byte.
    Spec spec = {6, 0, 29, 0x5A, 83, 0, 13, 0};
    std::vector<uint8_t> bytes = {0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12};
    Unscramble(spec, bytes.data(), bytes.size());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x48, 0x21, 0x12, 0x48, 0x21, 0x12, 0x48}));

    // Every buffer starts the cycle afresh.
    uint8_t single = 0x12;
    Unscramble(spec, &single, 1);
    EXPECT_EQ(single, 0x48);
}

TEST(Scramble, ChainedModeWithoutStopWrapsAfterTheThirdPair)
{
    Spec spec = {6, 0, 29, 0x01, 29, 0x02, 29, 0x04};
    std::vector<uint8_t> bytes(5, 0);
    Unscramble(spec, bytes.data(), bytes.size());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0x02, 0x04, 0x01, 0x02}));
}

TEST(Scramble, WritingIsTheInverseOfReading)
{
    const Spec specs[] = {
        {22, 5, 0, 0, 0, 0, 0, 0}, {38, 1, 0, 0, 0, 0, 0, 0},      {29, 0xC3, 0, 0, 0, 0, 0, 0},
        {61, 0, 0, 0, 0, 0, 0, 0}, {83, 0, 0, 0, 0, 0, 0, 0},       {6, 0, 22, 2, 38, 7, 61, 0},
        {6, 0, 83, 0, 13, 0, 29, 9}, {13, 13, 13, 13, 13, 13, 13, 13},
    };
    const std::vector<uint8_t> plain = AllBytes();
    for (const auto& spec : specs) {
        std::vector<uint8_t> bytes = plain;
        Scramble(spec, bytes.data(), bytes.size());
        if (spec[0] != 13) {
            EXPECT_NE(bytes, plain) << int(spec[0]);
        }
        Unscramble(spec, bytes.data(), bytes.size());
        EXPECT_EQ(bytes, plain) << int(spec[0]);
    }
}
