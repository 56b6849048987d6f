// The cross-built libraries link and work in the program's own build:
// zlib for compressed movies, libjpeg (6b interface) for JPEG pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

TEST(Dependencies, ZlibRoundTrip)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "frame " + std::to_string(i) + ";";
    uLongf packedSize = compressBound(static_cast<uLong>(text.size()));
    std::vector<Bytef> packed(packedSize);
    ASSERT_EQ(compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                       static_cast<uLong>(text.size())),
              Z_OK);
    EXPECT_LT(packedSize, text.size() / 4);

    std::string unpacked(text.size(), '\0');
    uLongf unpackedSize = static_cast<uLongf>(unpacked.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&unpacked[0]), &unpackedSize, packed.data(), packedSize), Z_OK);
    EXPECT_EQ(unpacked, text);
}

TEST(Dependencies, JpegSixBInterfaceRoundTrip)
{
    EXPECT_EQ(JPEG_LIB_VERSION, 62);
    const int width = 32, height = 16;

    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    {
        jpeg_compress_struct cinfo;
        jpeg_error_mgr jerr;
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &encoded, &encodedSize);
        cinfo.image_width = width;
        cinfo.image_height = height;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 95, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<JSAMPLE> row(width * 3);
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = 200;
            row[x * 3 + 1] = 100;
            row[x * 3 + 2] = 50;
        }
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
    }
    ASSERT_NE(encoded, nullptr);

    jpeg_decompress_struct dinfo;
    jpeg_error_mgr jerr;
    dinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&dinfo);
    jpeg_mem_src(&dinfo, encoded, encodedSize);
    ASSERT_EQ(jpeg_read_header(&dinfo, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&dinfo);
    EXPECT_EQ(dinfo.output_width, static_cast<JDIMENSION>(width));
    EXPECT_EQ(dinfo.output_height, static_cast<JDIMENSION>(height));
    std::vector<JSAMPLE> row(width * 3);
    while (dinfo.output_scanline < dinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&dinfo, rows, 1);
        EXPECT_NEAR(row[0], 200, 3);
        EXPECT_NEAR(row[1], 100, 3);
        EXPECT_NEAR(row[2], 50, 3);
    }
    jpeg_finish_decompress(&dinfo);
    jpeg_destroy_decompress(&dinfo);
    free(encoded);
}
