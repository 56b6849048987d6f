#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/rle.h"
#include "support/runtime_error.h"

namespace {

enum class eRle { Eight, Four };

// Expands data into a cleared block of rowBytes x height; the block, or
// "invalid" when the expansion refuses the data.
std::vector<uint8_t> Expanded(eRle kind, std::vector<uint8_t> data, uint32_t rowBytes, uint32_t height)
{
    std::vector<uint8_t> rows(size_t{rowBytes} * height, 0);
    try {
        if (kind == eRle::Eight)
            ExpandRle8Data(data.data(), data.size(), {rows.data(), rowBytes, height});
        else
            ExpandRle4Data(data.data(), data.size(), {rows.data(), rowBytes, height});
    } catch (const cRuntimeError& error) {
        EXPECT_STREQ(error.what(), "The file format is invalid or unrecognized.");
        return {};
    }
    return rows;
}

using Bytes = std::vector<uint8_t>;

}  // namespace

TEST(Rle8, ExpandsTheDataSequences)
{
    const struct {
        const char* what;
        Bytes data;
        Bytes rows;  // two rows of 4 bytes
    } cases[] = {
        {"encoded run", {0x03, 0x05, 0x00, 0x00, 0x00, 0x01}, {5, 5, 5, 0, 0, 0, 0, 0}},
        {"absolute run with padding", {0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x00, 0x01}, {1, 2, 3, 0, 0, 0, 0, 0}},
        {"absolute run without padding", {0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0x00, 0x01}, {1, 2, 3, 4, 0, 0, 0, 0}},
        {"end of line", {0x01, 0x07, 0x00, 0x00, 0x02, 0x08, 0x00, 0x01}, {7, 0, 0, 0, 8, 8, 0, 0}},
        {"delta", {0x00, 0x02, 0x02, 0x01, 0x01, 0x09, 0x00, 0x01}, {0, 0, 0, 0, 0, 0, 9, 0}},
        {"run into the next row", {0x06, 0x04, 0x00, 0x01}, {4, 4, 4, 4, 4, 4, 0, 0}},
        {"early end of bitmap", {0x00, 0x01, 0x05, 0x05}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"no end of bitmap", {0x03, 0x05, 0x00, 0x00}, {}},
        {"odd byte at the end", {0x03, 0x05, 0x00}, {}},
        {"empty data", {}, {}},
        {"run past the block", {0x09, 0x05, 0x00, 0x01}, {}},
        {"absolute run past the data", {0x00, 0x05, 0x01, 0x02}, {}},
        {"absolute run past the block", {0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x00, 0x02, 0x02, 0x01, 0x00, 0x03,
                                         0x01, 0x02, 0x03, 0x00, 0x00, 0x01},
         {}},
        {"delta without its bytes", {0x00, 0x02, 0x01}, {}},
        {"delta out of the block, then a run", {0x00, 0x02, 0x00, 0x05, 0x01, 0x01, 0x00, 0x01}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expanded(eRle::Eight, c.data, 4, 2), c.rows) << c.what;
}

TEST(Rle4, ExpandsTheDataSequences)
{
    const struct {
        const char* what;
        Bytes data;
        Bytes rows;  // two rows of 4 bytes (8 pixels each)
    } cases[] = {
        {"encoded run alternates nibbles", {0x04, 0x12, 0x00, 0x01}, {0x12, 0x12, 0, 0, 0, 0, 0, 0}},
        {"odd encoded run", {0x03, 0x12, 0x00, 0x01}, {0x12, 0x10, 0, 0, 0, 0, 0, 0}},
        {"absolute run of three, no padding", {0x00, 0x03, 0x12, 0x30, 0x00, 0x01}, {0x12, 0x30, 0, 0, 0, 0, 0, 0}},
        {"absolute run of five with padding", {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01},
         {0x12, 0x34, 0x50, 0, 0, 0, 0, 0}},
        {"delta of one pixel", {0x00, 0x02, 0x01, 0x00, 0x01, 0xF0, 0x00, 0x01}, {0x0F, 0, 0, 0, 0, 0, 0, 0}},
        {"low nibble keeps the high one", {0x01, 0x70, 0x01, 0x30, 0x00, 0x01}, {0x73, 0, 0, 0, 0, 0, 0, 0}},
        {"end of line", {0x02, 0x11, 0x00, 0x00, 0x01, 0x20, 0x00, 0x01}, {0x11, 0, 0, 0, 0x20, 0, 0, 0}},
        {"run into the next row", {0x0A, 0x56, 0x00, 0x01}, {0x56, 0x56, 0x56, 0x56, 0x56, 0, 0, 0}},
        {"run past the block", {0x11, 0x56, 0x00, 0x01}, {}},
        {"absolute run past the data", {0x00, 0x05, 0x12, 0x34}, {}},
        {"no end of bitmap", {0x02, 0x11}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expanded(eRle::Four, c.data, 4, 2), c.rows) << c.what;
}
