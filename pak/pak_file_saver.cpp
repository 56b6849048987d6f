/*
 * Opens the package first, because the saver description is built from the open package.
 */
#include "pak/pak_file_saver.h"

cPakFile_Saver::cPakFile_Saver(const std::string& path, bool existing, const uint8_t* scrambleSpec, DWORD access)
    : cPakFile(path, existing, scrambleSpec, access), Info(std::make_unique<cPakSaverInfo>(*this, existing))
{
}
