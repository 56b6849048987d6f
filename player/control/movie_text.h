#pragma once
// The coding of a movie's texts: movies of file version 6 and later hold
// them in UTF-8, earlier ones in the system's ANSI code page.
#include "support/wide_text.h"

constexpr int FirstUtf8Version = 6;

constexpr eTextCoding MovieTextCoding(int version)
{
    return version >= FirstUtf8Version ? eTextCoding::Utf8 : eTextCoding::Ansi;
}
