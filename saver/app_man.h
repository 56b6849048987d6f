#pragma once
// The application manager: owns the package appended to the program,
// knows the saver's title and company, the key of its settings and the
// folder for temporary movie files.
#include <string>

#include "pak/pak_file_saver.h"
#include "support/path_names.h"

class cAppMan {
public:
    // Opens the package at packagePath, or the program's own executable
    // when none is given. Throws cRuntimeError when the package cannot be
    // opened or read; no package stays open then.
    explicit cAppMan(const char* packagePath = nullptr);
    ~cAppMan();
    cAppMan(const cAppMan&) = delete;
    cAppMan& operator=(const cAppMan&) = delete;

    char Title[64] = {};
    char Company[64] = {};
    char RegKey[256] = {};              // Software\<company>\<title>
    char TempDir[PathBufferSize] = {};  // with whatever trailing backslash its source gave it

private:
    void ChooseTempDir();
};

// The program's one manager, none when it could not be built.
extern cAppMan* AppMan;

// The open package of the program, owned by the manager.
extern cPakFile_Saver* SaverPak;
