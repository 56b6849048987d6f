#pragma once
// Settings of the machine that a test changes for a while: a registry
// value, an environment variable and a system parameter, each put back as
// it was afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Keeps a registry value as it was before the test and puts it back
// afterwards: a value that did not exist is removed again, and so is its key
// when that did not exist either.
class cSavedValue {
public:
    cSavedValue(HKEY root, std::string key, std::string name) : Root(root), Key(std::move(key)), Name(std::move(name))
    {
        HKEY handle;
        KeyExisted = RegOpenKeyExA(Root, Key.c_str(), 0, KEY_QUERY_VALUE, &handle) == ERROR_SUCCESS;
        if (!KeyExisted)
            return;
        DWORD size = 0;
        if (RegQueryValueExA(handle, Name.c_str(), nullptr, &Type, nullptr, &size) == ERROR_SUCCESS) {
            Data.resize(size);
            ValueExisted = RegQueryValueExA(handle, Name.c_str(), nullptr, &Type, Data.data(), &size) == ERROR_SUCCESS;
        }
        RegCloseKey(handle);
    }
    ~cSavedValue()
    {
        if (ValueExisted)
            RegSetKeyValueA(Root, Key.c_str(), Name.c_str(), Type, Data.data(), static_cast<DWORD>(Data.size()));
        else if (KeyExisted)
            RegDeleteKeyValueA(Root, Key.c_str(), Name.c_str());
        else
            RegDeleteKeyA(Root, Key.c_str());
    }

    void SetText(const std::string& text)
    {
        ASSERT_EQ(RegSetKeyValueA(Root, Key.c_str(), Name.c_str(), REG_SZ, text.c_str(),
                                  static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }
    void SetNumber(DWORD number)
    {
        ASSERT_EQ(RegSetKeyValueA(Root, Key.c_str(), Name.c_str(), REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
    }
    void Remove() { RegDeleteKeyValueA(Root, Key.c_str(), Name.c_str()); }

private:
    HKEY Root;
    std::string Key, Name;
    bool KeyExisted = false, ValueExisted = false;
    DWORD Type = 0;
    std::vector<BYTE> Data;
};

// An environment variable of this process, which the programs it starts
// inherit, restored afterwards.
class cScopedVariable {
public:
    cScopedVariable(const char* name, const std::string& value) : Name(name), Old(Variable(name))
    {
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~cScopedVariable() { SetEnvironmentVariableA(Name.c_str(), Old.empty() ? nullptr : Old.c_str()); }

private:
    static std::string Variable(const char* name)
    {
        char value[1024];
        DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        return length < sizeof value ? std::string(value, length) : std::string();
    }

    std::string Name, Old;
};

// A number of the system's parameters (read with getAction, written with
// setAction), set for a while and put back.
class cSavedSystemParameter {
public:
    cSavedSystemParameter(UINT getAction, UINT setAction, int value) : SetAction(setAction)
    {
        SystemParametersInfoA(getAction, 0, &Saved, 0);
        SystemParametersInfoA(SetAction, static_cast<UINT>(value), nullptr, 0);
    }
    ~cSavedSystemParameter() { SystemParametersInfoA(SetAction, static_cast<UINT>(Saved), nullptr, 0); }
    cSavedSystemParameter(const cSavedSystemParameter&) = delete;
    cSavedSystemParameter& operator=(const cSavedSystemParameter&) = delete;

private:
    UINT SetAction;
    int Saved = 0;
};
