#pragma once
// The package of a screen saver: a package that reads its saver
// description as soon as it is open.
#include <memory>

#include "pak/pak_file.h"
#include "pak/pak_saver_info.h"

class cPakFile_Saver : public cPakFile {
public:
    cPakFile_Saver(const std::string& path, bool existing, const uint8_t* scrambleSpec = nullptr,
                   DWORD access = GENERIC_READ);

    // Destroyed before the package (members go before the base).
    std::unique_ptr<cPakSaverInfo> Info;
};
