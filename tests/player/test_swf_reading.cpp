/*
 * Reads movies from raw bytes and checks what comes out, first with the bit reader alone, then
 * with whole files. The files are built in memory by the movie writer, so the same tags can be
 * stored plain and compressed and must read alike. Further cases give a wrong signature, too short
 * a header, a cut-off file and a size limit below the content. A refusal returns false with a
 * message, while a movie whose header is readable but whose content ends early is accepted, marked
 * Truncated, and keeps its complete tags.
 */
#include <gtest/gtest.h>

#include <string>

#include "movie_writer/swf_writer.h"
#include "player/swf/bit_reader.h"
#include "player/swf/swf_movie.h"

namespace {

bool Read(const std::string& file, sSwfMovie& movie, std::string& error, size_t limit = DefaultMaxMovieSize)
{
    return ReadSwfMovie(reinterpret_cast<const uint8_t*>(file.data()), file.size(), movie, error, limit);
}

// The 100 bytes of tag 777 are more than a short tag header can state, so this list has short and
// long headers in it. End closes the list and is not counted among the four tags read.
std::string TwoFrames()
{
    return Tag(9, "\x10\x20\x30") + Tag(SwfTag::ShowFrame, "") + Tag(777, std::string(100, 'u')) +
           Tag(SwfTag::ShowFrame, "", true) + Tag(SwfTag::End, "");
}

}  // namespace

TEST(BitReader, ReadsPackedFieldsAndStopsAtTheEnd)
{
    const uint8_t bytes[] = {0xB5, 0x80, 0x34, 0x12};  // 1011 0101 1000 0000
    cBitReader reader(bytes, sizeof bytes);
    EXPECT_EQ(reader.Bits(3), 5u);           // 101
    EXPECT_EQ(reader.SignedBits(3), -3);     // 101 as signed
    EXPECT_EQ(reader.SignedBits(3), 3);      // 011
    EXPECT_EQ(reader.SignedBits(0), 0);
    // Nine bits are used so far, so the seven left in 0x80 are dropped before 34 12 is read, low
    // byte first.
    EXPECT_EQ(reader.U16(), 0x1234);         // aligned first
    EXPECT_FALSE(reader.Overrun());
    // Reading exactly to the end is no overrun; the first read past it gives 0 and sets the flag.
    EXPECT_EQ(reader.U8(), 0);
    EXPECT_TRUE(reader.Overrun());

    cBitReader skipper(bytes, sizeof bytes);
    skipper.Skip(10);
    EXPECT_TRUE(skipper.Overrun());
    EXPECT_EQ(skipper.Remaining(), 0u);
}

TEST(SwfMovie, ReadsTheHeaderAndTheTagsOfBothForms)
{
    for (bool compressed : {false, true}) {
        sTestMovie test;
        test.Compressed = compressed;
        test.FrameCount = 2;
        test.FrameRate = 0x0C80;  // 12.5 frames per second
        test.Tags = TwoFrames();
        sSwfMovie movie;
        std::string error;
        ASSERT_TRUE(Read(MovieFile(test), movie, error)) << error;
        EXPECT_EQ(movie.Version, 6);
        EXPECT_EQ(movie.FrameRect.XMax, 8000);
        EXPECT_EQ(movie.FrameRect.YMax, 6000);
        EXPECT_DOUBLE_EQ(movie.FramesPerSecond(), 12.5);
        EXPECT_EQ(movie.FrameCount, 2);
        EXPECT_FALSE(movie.Truncated);
        ASSERT_EQ(movie.Tags.size(), 4u);
        EXPECT_EQ(movie.Tags[0].Code, 9);
        EXPECT_EQ(movie.Tags[0].Length, 3u);
        // Offset counts within Body, the uncompressed content, so it holds for both kinds of file.
        EXPECT_EQ(movie.Body[movie.Tags[0].Offset], 0x10);
        EXPECT_EQ(movie.Tags[2].Code, 777);
        EXPECT_EQ(movie.Tags[2].Length, 100u);
        EXPECT_EQ(movie.Tags[3].Code, SwfTag::ShowFrame);
    }
}

TEST(SwfMovie, RefusesWhatIsNotAMovie)
{
    // In the last case 0x80 opens the frame rectangle with a field width of 16 bits. Four such
    // fields need 69 bits with the width itself, and only 8 are there.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"ZWS\x0A" + std::string(40, '\0'), "The movie is LZMA-compressed (ZWS), which this player does not read."},
        {"GIF89a" + std::string(40, '\0'), "The file is not a Flash movie."},
        {"FWS", "The file is not a Flash movie."},
        {"", "The file is not a Flash movie."},
        {std::string("FWS\x06\x09\x00\x00\x00", 8) + "\x80", "The movie's header is incomplete."},
    };
    for (const auto& c : cases) {
        sSwfMovie movie;
        std::string error;
        EXPECT_FALSE(Read(c.file, movie, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(SwfMovie, ACutOffMovieKeepsItsCompleteTags)
{
    for (bool compressed : {false, true}) {
        sTestMovie test;
        test.Tags = TwoFrames();
        std::string file = MovieFile(test);
        if (compressed) {
            test.Compressed = true;
            file = MovieFile(test);
        }
        // Cut inside the long tag of 100 bytes.
        std::string cut = compressed ? file.substr(0, file.size() - 8) : file.substr(0, file.size() - 60);
        sSwfMovie movie;
        std::string error;
        ASSERT_TRUE(Read(cut, movie, error)) << error;
        EXPECT_TRUE(movie.Truncated);
        // How far a cut compressed stream still decodes depends on the compressor, so only the two
        // tags before the long one are certain.
        ASSERT_GE(movie.Tags.size(), 2u);
        EXPECT_EQ(movie.Tags[1].Code, SwfTag::ShowFrame);
    }
}

TEST(SwfMovie, DecompressionStopsAtTheSizeLimit)
{
    sTestMovie test;
    test.Compressed = true;
    test.Tags = Tag(777, std::string(200000, 'z')) + Tag(SwfTag::End, "");
    sSwfMovie movie;
    std::string error;
    // Reaching the limit is no error: the movie is accepted with 1000 bytes, too few to complete
    // its first tag.
    ASSERT_TRUE(Read(MovieFile(test), movie, error, 1000)) << error;
    EXPECT_EQ(movie.Body.size(), 1000u);
    EXPECT_TRUE(movie.Tags.empty());
    EXPECT_TRUE(movie.Truncated);
}
