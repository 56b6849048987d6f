// JPEG decoding through libjpeg's 6b interface: standard error manager
// with its exit and message routines replaced, stdio data source, and
// line-by-line reading straight into the bottom-up rows.
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "image/bitmap.h"
#include "image/jpeg_errors.h"
#include "support/error_table.h"

namespace {

uint8_t Scale(unsigned a, unsigned b)
{
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// One scan line into one stored row, blue, green, red. Four-component
// pictures (CMYK, and YCCK which the library turns into CMYK) are converted
// to RGB; Adobe's files store the CMYK values inverted.
void ConvertLine(const JSAMPLE* samples, int components, bool invertedCmyk, uint8_t* row, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, row += 3) {
        switch (components) {
        case 1:
            row[0] = row[1] = row[2] = samples[x];
            break;
        case 3:
            row[0] = samples[3 * x + 2];
            row[1] = samples[3 * x + 1];
            row[2] = samples[3 * x];
            break;
        default: {
            const JSAMPLE* cmyk = samples + 4 * x;
            unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
            if (!invertedCmyk) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            row[0] = Scale(y, k);
            row[1] = Scale(m, k);
            row[2] = Scale(c, k);
            break;
        }
        }
    }
}

}  // namespace

uint32_t cBitmap::DecodeJpeg(FILE* stream)
{
    jpeg_decompress_struct info;
    sJpegErrors errors;
    UseJpegErrors(info, errors);
    if (setjmp(errors.ResumePoint) != 0) {
        jpeg_destroy_decompress(&info);
        return ErrorCode::FormatInvalid;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, stream);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);

    int components = info.output_components;
    bool knownLayout = components == 1 || components == 3 || (components == 4 && info.out_color_space == JCS_CMYK);
    uint64_t rowBytes = (uint64_t{info.output_width} * 3 + 3) / 4 * 4;
    if (!knownLayout || rowBytes * info.output_height > 0xFFFFFFFFu) {
        jpeg_destroy_decompress(&info);
        return ErrorCode::FormatInvalid;
    }
    uint32_t stored = static_cast<uint32_t>(rowBytes);
    sPixelBlock block;
    if (!ObtainPixelBlock(size_t{stored} * info.output_height, block)) {
        jpeg_destroy_decompress(&info);
        return ErrorCode::OutOfMemory;
    }
    PixelMemory = block.Handle;
    Pixels = block.Pixels;
    RowBytes = stored;
    Header = BitmapInfoHeader{};
    Header.biSize = sizeof(BitmapInfoHeader);
    Header.biWidth = static_cast<int32_t>(info.output_width);
    Header.biHeight = static_cast<int32_t>(info.output_height);
    Header.biPlanes = 1;
    Header.biBitCount = 24;
    Header.biCompression = BiRgb;

    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * components, 1);
    bool invertedCmyk = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        // The first scan line is the top of the picture: the last stored row.
        uint8_t* row = Pixels + size_t{RowBytes} * (info.output_height - 1 - info.output_scanline);
        jpeg_read_scanlines(&info, line, 1);
        ConvertLine(line[0], components, invertedCmyk, row, info.output_width);
        memset(row + size_t{3} * info.output_width, 0, RowBytes - size_t{3} * info.output_width);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return 0;
}
