#include <cstring>
#include <new>

#include "support/system_integration.h"
#include "support/text_buffer.h"

bool cReg::Open(HKEY root, std::string key, std::string subkey)
{
    char path[cRegistry::MaxKeyPath + 1];
    bool fits = CopyText(path, key.c_str());
    if (!subkey.empty())
        fits = fits && AppendText(path, "\\") && AppendText(path, subkey.c_str());
    if (!fits) {
        Close();
        return false;
    }
    return Key.Open(root, path);
}

bool IsSaverPasswordSet()
{
    // The key and value names are copied into strings; without the memory
    // for them the settings cannot be read, the same as a missing key.
    try {
        cReg desktop;
        if (!desktop.Open(HKEY_CURRENT_USER, "Control Panel\\Desktop", ""))
            return false;
        char isSecure[32];
        desktop.ReadString(isSecure, sizeof isSecure, "0", "ScreenSaverIsSecure");
        int32_t usePassword = desktop.ReadInt(0, "ScreenSaveUsePassword");
        desktop.Close();
        return usePassword != 0 || strcmp(isSecure, "0") != 0;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
