// JPEG data of movie files decoded from memory through libjpeg's 6b
// interface: a memory data source of our own, the standard error manager
// with its exit routine replaced, line-by-line reading.
#include <cstdio>

#include <jpeglib.h>

#include "image/jpeg_errors.h"
#include "player/swf/movie_bitmap.h"

namespace {

namespace Marker {
constexpr uint8_t Start = 0xD8;        // SOI
constexpr uint8_t End = 0xD9;          // EOI
constexpr uint8_t StartOfScan = 0xDA;  // SOS: the entropy-coded picture follows
constexpr uint8_t Temporary = 0x01;    // TEM, no length
constexpr uint8_t FirstRestart = 0xD0, LastRestart = 0xD7;
}  // namespace Marker

// Movie files keep a JPEG's tables and its picture in one stream with an
// end and a start marker between them (DefineBits joined with the movie's
// JPEGTables, and many DefineBitsJPEG2 tags); some put a stray end-start
// pair before everything. The stream is rebuilt with one start marker,
// the segments in their order, and everything from the start of scan on
// as it stands. Empty when the data is not such a stream (another picture
// format, or damage before the picture).
std::vector<uint8_t> JoinedStream(const uint8_t* data, size_t length)
{
    std::vector<uint8_t> stream = {0xFF, Marker::Start};
    size_t at = 0;
    while (at + 2 <= length) {
        if (data[at] != 0xFF)
            return {};
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // a fill byte before a marker
            ++at;
            continue;
        }
        if (marker == Marker::StartOfScan) {
            stream.insert(stream.end(), data + at, data + length);
            return stream;
        }
        size_t segment = 2;
        bool standalone = marker == Marker::Start || marker == Marker::End || marker == Marker::Temporary ||
                          (marker >= Marker::FirstRestart && marker <= Marker::LastRestart);
        if (!standalone) {
            if (at + 4 > length)
                return {};
            segment += size_t{data[at + 2]} << 8 | data[at + 3];
            if (segment < 4 || segment > length - at)
                return {};
        }
        if (marker != Marker::Start && marker != Marker::End)
            stream.insert(stream.end(), data + at, data + at + segment);
        at += segment;
    }
    return {};
}

void Nothing(j_decompress_ptr)
{
}

// Data that ends early reads as an end marker, after which the library
// fills the rest of the picture itself.
boolean SupplyEnd(j_decompress_ptr info)
{
    static const JOCTET end[] = {0xFF, Marker::End};
    info->src->next_input_byte = end;
    info->src->bytes_in_buffer = sizeof end;
    return TRUE;
}

void SkipData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    if (static_cast<unsigned long>(count) > info->src->bytes_in_buffer) {
        SupplyEnd(info);
        return;
    }
    info->src->next_input_byte += count;
    info->src->bytes_in_buffer -= static_cast<size_t>(count);
}

// The library's state lives in plain structures only, so that leaving
// through the error routine's jump skips no destructor.
bool DecodeStream(const std::vector<uint8_t>& stream, sMovieBitmap& bitmap, uint64_t maxPixels)
{
    jpeg_decompress_struct info;
    sJpegErrors errors;
    jpeg_source_mgr source = {};
    UseJpegErrors(info, errors);
    if (setjmp(errors.ResumePoint) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    source.next_input_byte = stream.data();
    source.bytes_in_buffer = stream.size();
    source.init_source = Nothing;
    source.fill_input_buffer = SupplyEnd;
    source.skip_input_data = SkipData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = Nothing;
    info.src = &source;
    jpeg_read_header(&info, TRUE);
    bool known = info.num_components == 1 || info.num_components == 3;
    if (!known || uint64_t{info.image_width} * info.image_height > maxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    bitmap.Width = info.output_width;
    bitmap.Height = info.output_height;
    bitmap.Pixels.assign(size_t{bitmap.Width} * bitmap.Height, 0xFF000000);
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) {
        uint32_t* row = &bitmap.Pixels[size_t{info.output_scanline} * bitmap.Width];
        jpeg_read_scanlines(&info, line, 1);
        const JSAMPLE* samples = line[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            if (info.output_components == 1)
                row[x] = 0xFF000000u | samples[x] * 0x010101u;
            else
                row[x] = 0xFF000000u | samples[3 * x] << 16 | samples[3 * x + 1] << 8 | samples[3 * x + 2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool DecodeMovieJpeg(const uint8_t* data, size_t length, sMovieBitmap& bitmap, uint64_t maxPixels)
{
    bitmap = sMovieBitmap{};
    std::vector<uint8_t> stream = JoinedStream(data, length);
    if (!stream.empty() && DecodeStream(stream, bitmap, maxPixels))
        return true;
    bitmap = sMovieBitmap{};
    return false;
}
