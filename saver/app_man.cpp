#include "saver/app_man.h"

#include <windows.h>

#include "support/find_file.h"
#include "support/registry.h"
#include "support/text_buffer.h"

cAppMan* AppMan = nullptr;
cPakFile_Saver* SaverPak = nullptr;

cAppMan::cAppMan(const char* packagePath)
{
    char ownPath[PathBufferSize] = {};
    if (packagePath == nullptr) {
        GetModuleFileNameA(nullptr, ownPath, sizeof ownPath);
        packagePath = ownPath;
    }
    SaverPak = new cPakFile_Saver(packagePath, true, nullptr, GENERIC_READ);

    CopyText(Title, SaverPak->Info->Title());
    CopyText(Company, SaverPak->Info->Company());
    CopyText(RegKey, "Software\\");
    AppendText(RegKey, Company);
    AppendText(RegKey, "\\");
    AppendText(RegKey, Title);
    ChooseTempDir();
}

cAppMan::~cAppMan()
{
    delete SaverPak;
    SaverPak = nullptr;
}

// The configured program folder, else the temporary-files folder, else the
// Windows folder.
void cAppMan::ChooseTempDir()
{
    cRegistry registry;
    if (registry.Open(HKEY_LOCAL_MACHINE, RegKey))
        registry.ReadString("ProgramDir", "", sizeof TempDir, TempDir);
    registry.Close();
    if (TempDir[0] != '\0' && IsExistingDirectory(TempDir))
        return;

    DWORD length = GetTempPathA(sizeof TempDir, TempDir);
    if (length > 0 && length < sizeof TempDir) {
        char withoutSeparator[PathBufferSize];
        CopyText(withoutSeparator, TempDir);
        if (IsPathSeparator(withoutSeparator[length - 1]))
            withoutSeparator[length - 1] = '\0';
        if (IsExistingDirectory(withoutSeparator))
            return;
    }
    GetWindowsDirectoryA(TempDir, sizeof TempDir);
}
