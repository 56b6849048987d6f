#pragma once
// JPEG pictures made in memory with libjpeg for tests, fuzz seeds and
// benchmarks.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

struct sTestJpeg {
    int Width = 1;
    int Height = 1;
    int Components = 3;                   // 1 grey, 3 RGB, 4 CMYK
    bool AdobeMarker = true;              // for CMYK: the Adobe marker (values stored inverted)
    bool Progressive = false;
    int Quality = 95;
    std::vector<unsigned char> Samples;   // Width x Height x Components, top row first
};

inline std::string JpegBytes(const sTestJpeg& picture)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.Width);
    info.image_height = static_cast<JDIMENSION>(picture.Height);
    info.input_components = picture.Components;
    info.in_color_space = picture.Components == 1 ? JCS_GRAYSCALE : picture.Components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    if (picture.Components == 4)
        info.write_Adobe_marker = picture.AdobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&info, picture.Quality, TRUE);
    if (picture.Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    size_t rowSize = static_cast<size_t>(picture.Width) * picture.Components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.Samples.data() + rowSize * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return bytes;
}

// A picture of one colour (components values per pixel).
inline sTestJpeg FlatJpeg(int width, int height, std::vector<unsigned char> pixel)
{
    sTestJpeg picture;
    picture.Width = width;
    picture.Height = height;
    picture.Components = static_cast<int>(pixel.size());
    for (int i = 0; i < width * height; ++i)
        picture.Samples.insert(picture.Samples.end(), pixel.begin(), pixel.end());
    return picture;
}
