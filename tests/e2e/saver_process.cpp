#include "tests/e2e/saver_process.h"

#include <vector>

cSaverProcess::cSaverProcess(const std::string& program, const std::string& arguments, const std::string& tempDir)
{
    // The child inherits this environment: its temporary-files folder is
    // the test's own, so that its movie files can be watched.
    std::string oldTemp(MAX_PATH, '\0');
    DWORD length = GetEnvironmentVariableA("TMP", &oldTemp[0], MAX_PATH);
    oldTemp.resize(length < MAX_PATH ? length : 0);
    SetEnvironmentVariableA("TMP", tempDir.c_str());
    SetEnvironmentVariableA("TEMP", tempDir.c_str());

    std::string line = "\"" + program + "\" " + arguments;
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        Process = process.hProcess;
    }
    SetEnvironmentVariableA("TMP", oldTemp.empty() ? nullptr : oldTemp.c_str());
    SetEnvironmentVariableA("TEMP", oldTemp.empty() ? nullptr : oldTemp.c_str());
}

cSaverProcess::~cSaverProcess()
{
    if (Process == nullptr)
        return;
    if (WaitForSingleObject(Process, 0) == WAIT_TIMEOUT) {
        TerminateProcess(Process, 1);
        WaitForSingleObject(Process, 5000);
    }
    CloseHandle(Process);
}

bool cSaverProcess::WaitForEnd(DWORD timeoutMs)
{
    return Process != nullptr && WaitUntil([this] { return WaitForSingleObject(Process, 0) == WAIT_OBJECT_0; },
                                           timeoutMs);
}

DWORD cSaverProcess::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (Process != nullptr)
        GetExitCodeProcess(Process, &code);
    return code;
}
