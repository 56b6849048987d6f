// The parts of cBitmap that talk to Windows: loading from a file and
// drawing with the GDI.
#include <windows.h>

#include <cstdio>

#include "image/bitmap.h"
#include "image/file_byte_reader.h"
#include "support/error_table.h"

void cBitmap::LoadBmp(const std::string& name, uint32_t offset)
{
    cFile file;
    file.Open(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    // The reader works on this file by reference, so the file is closed only once ReadBmp has
    // returned or thrown.
    try {
        file.Seek(offset);
        cFileByteReader reader(file);
        ReadBmp(reader);
    } catch (...) {
        file.Close();
        throw;
    }
    file.Close();
}

uint32_t cBitmap::LoadJpeg(const std::string& name, uint32_t offset)
{
    FILE* stream = fopen(name.c_str(), "rb");
    if (stream == nullptr)
        return ErrorCode::OpenFailed;
    // A failed seek is reported as bad picture data.
    uint32_t result = fseek(stream, static_cast<long>(offset), SEEK_SET) == 0 ? DecodeJpeg(stream)
                                                                              : ErrorCode::FormatInvalid;
    fclose(stream);
    // The error is set after fclose, which could change it. cImage::Load builds its message from
    // it.
    if (result != 0)
        SetLastError(result);
    return result;
}

bool cBitmap::Draw(HDC__* dc, int x, int y, uint32_t rop) const
{
    // Source and target sizes are equal, so nothing is scaled. Run-length pictures draw as plain
    // rows because ExpandInto has reset biCompression to BiRgb.
    return StretchDIBits(dc, x, y, Header.biWidth, Header.biHeight, 0, 0, Header.biWidth, Header.biHeight, Pixels,
                         reinterpret_cast<const BITMAPINFO*>(&Header), DIB_RGB_COLORS, rop) != static_cast<int>(GDI_ERROR);
}
