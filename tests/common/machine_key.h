#pragma once
// A key of the test's own below HKEY_LOCAL_MACHINE, removed when the test ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

class cTestMachineKey {
public:
    explicit cTestMachineKey(const std::string& path) : Path(path) {}
    ~cTestMachineKey() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, Path.c_str()); }

    void SetString(const char* name, const std::string& value)
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(key);
    }

    const std::string Path;
};
