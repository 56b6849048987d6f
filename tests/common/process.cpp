#include "tests/common/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/common/scratch_dir.h"

namespace {

// An inheritable file for one of the child's output streams.
HANDLE CreateCaptureFile(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

sProcessResult RunProgram(const std::string& commandLine, const std::string& workingDirectory, DWORD timeoutMs)
{
    sProcessResult result;
    cScratchDir capture;
    HANDLE out = CreateCaptureFile(capture.File("out.txt"));
    HANDLE err = CreateCaptureFile(capture.File("err.txt"));

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &process);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        ADD_FAILURE() << "cannot start " << commandLine << ": error " << GetLastError();
        result.ExitCode = ~0u;
        return result;
    }
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_TIMEOUT) {
        result.TimedOut = true;
        TerminateProcess(process.hProcess, ~0u);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    GetExitCodeProcess(process.hProcess, &result.ExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.Out = ReadWholeFile(capture.File("out.txt"));
    result.Err = ReadWholeFile(capture.File("err.txt"));
    return result;
}

std::string Quoted(const std::string& argument)
{
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

std::string ProgramBeside(const std::string& name)
{
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, length);
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

sProcessResult RunToolBeside(const std::string& name, const std::vector<std::string>& arguments)
{
    std::string line = Quoted(ProgramBeside(name));
    for (const std::string& argument : arguments)
        line += " " + Quoted(argument);
    sProcessResult result = RunProgram(line);
    for (std::string* text : {&result.Out, &result.Err})
        text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    return result;
}
