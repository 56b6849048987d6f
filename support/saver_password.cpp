#include "support/system_integration.h"

namespace {

using PwdChangePasswordFunction = DWORD(WINAPI*)(LPCSTR provider, HWND owner, DWORD reserved1, DWORD reserved2);
using VerifyScreenSavePwdFunction = BOOL(WINAPI*)(HWND owner);

// The named export of module as a function of the given type, cast through
// void (*)(), which GCC accepts for any function type without a warning.
template <typename Function>
Function FindFunction(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

void ChangeSaverPassword(HWND owner)
{
    HMODULE mpr = LoadLibraryA("MPR.DLL");
    if (mpr == nullptr)
        return;
    if (auto change = FindFunction<PwdChangePasswordFunction>(mpr, "PwdChangePasswordA"))
        change("SCRSAVE", owner, 0, 0);
    FreeLibrary(mpr);
}

bool VerifySaverPassword(HWND owner)
{
    HMODULE passwordService = LoadLibraryA("PASSWORD.CPL");
    if (passwordService == nullptr)
        return true;
    bool accepted = true;
    if (auto verify = FindFunction<VerifyScreenSavePwdFunction>(passwordService, "VerifyScreenSavePwd")) {
        // The saver hides the cursor; the password dialog needs it.
        ShowCursor(TRUE);
        accepted = verify(owner) != FALSE;
        ShowCursor(FALSE);
    }
    FreeLibrary(passwordService);
    return accepted;
}
