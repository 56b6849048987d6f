#pragma once
// The browser registered for web pages while a test runs: HKEY_CLASSES_ROOT
// ".htm" names a class of the test's own whose open command is record_args
// (tests/support/standins), which writes its command line to a file and
// signals an event. Or no browser at all: ".htm" names a class that does not
// exist. ".htm" is put back as it was afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/common/process.h"
#include "tests/common/scratch_dir.h"

class cTestBrowser {
public:
    enum eKind { Recording, Missing };

    explicit cTestBrowser(eKind kind)
        : EventName("vmx-test-browser-" + std::to_string(GetCurrentProcessId())),
          Finished(CreateEventA(nullptr, TRUE, FALSE, EventName.c_str()))
    {
        SavedPageClass = ReadDefault(".htm");
        SetDefault(".htm", kind == Recording ? ClassName : "VelmorantixTests.NoSuchBrowser");
        SetDefault(std::string(ClassName) + "\\shell\\open\\command", Quoted(ProgramBeside("record_args.exe")) +
                                                                           " \"%1\"");
        SetEnvironmentVariableA("VMX_STANDIN_RECORD", Dir.File("record.txt").c_str());
        SetEnvironmentVariableA("VMX_STANDIN_EVENT", EventName.c_str());
    }
    ~cTestBrowser()
    {
        SetEnvironmentVariableA("VMX_STANDIN_RECORD", nullptr);
        SetEnvironmentVariableA("VMX_STANDIN_EVENT", nullptr);
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ClassName);
        if (SavedPageClass.empty())
            RegDeleteKeyA(HKEY_CLASSES_ROOT, ".htm");
        else
            SetDefault(".htm", SavedPageClass);
        CloseHandle(Finished);
    }
    cTestBrowser(const cTestBrowser&) = delete;
    cTestBrowser& operator=(const cTestBrowser&) = delete;

    // Whether a browser has run (and written its command line).
    bool Started() const { return WaitForSingleObject(Finished, 0) == WAIT_OBJECT_0; }
    // The command line the browser was started with.
    std::string CommandLine() const { return ReadWholeFile(Dir.File("record.txt")); }

    std::string Program() const { return ProgramBeside("record_args.exe"); }

private:
    static constexpr char ClassName[] = "VelmorantixTests.SettingsBrowser";

    static std::string ReadDefault(const std::string& key)
    {
        char value[512] = {};
        DWORD size = sizeof value - 1;
        if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
            ERROR_SUCCESS)
            return "";
        return value;
    }

    static void SetDefault(const std::string& key, const std::string& value)
    {
        ASSERT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                                  static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
    }

    const cScratchDir Dir;
    const std::string EventName;
    const HANDLE Finished;
    std::string SavedPageClass;
};
