#pragma once
// Pictures as Windows bitmap files: 24 bits a pixel, rows bottom-up, each
// row padded to a multiple of 4 bytes, behind a BITMAPFILEHEADER and a
// BITMAPINFOHEADER.
#include <string>

class cFrameBuffer;

// The whole file of picture.
std::string BitmapFileBytes(const cFrameBuffer& picture);

// Writes the file of picture to path, replacing any; false with a message
// naming the path when it cannot be written.
bool WriteBitmapFile(const std::wstring& path, const cFrameBuffer& picture, std::string& error);
