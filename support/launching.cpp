#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstring>

#include "support/error_text.h"
#include "support/system_integration.h"
#include "support/text_buffer.h"

namespace {

// The browser's command line is assembled in this many bytes: its command
// text (at most 255 characters), a blank, and the quoted target.
constexpr size_t CommandLimit = 1024;
// The longest target that fits there with its blank, quotes and terminator.
constexpr size_t MaxTargetLength = CommandLimit - 4;

// A quote would end the target's argument early and let the rest of the
// target add arguments of its own to the browser's command line.
bool IsAcceptedTarget(const char* target)
{
    return strnlen(target, MaxTargetLength + 1) <= MaxTargetLength && strchr(target, '"') == nullptr;
}

// The shell's result as an error code: 0 (out of resources) must not read
// as success.
uint32_t ShellErrorCode(uintptr_t shellResult)
{
    return shellResult != 0 ? static_cast<uint32_t>(shellResult) : ERROR_NOT_ENOUGH_MEMORY;
}

uintptr_t ShellOpen(const char* verb, const char* target)
{
    return reinterpret_cast<uintptr_t>(ShellExecuteA(nullptr, verb, target, nullptr, nullptr, SW_SHOWNORMAL));
}

// The command that opens web pages, from the class registered for ".htm".
bool ReadBrowserCommand(char* command, size_t commandSize)
{
    char key[256];
    if (ReadClassDefault(HKEY_CLASSES_ROOT, ".htm", key, sizeof key) != ERROR_SUCCESS || key[0] == '\0')
        return false;
    if (!AppendText(key, "\\shell\\open\\command"))
        return false;
    return ReadClassDefault(HKEY_CLASSES_ROOT, key, command, commandSize) == ERROR_SUCCESS && command[0] != '\0';
}

// Cuts the command before its target placeholder ("%1" or %1) and the
// blanks in front of it; the target is appended in its own quotes instead.
void CutAtPlaceholder(char* command)
{
    char* placeholder = strstr(command, "\"%1\"");
    if (placeholder == nullptr)
        placeholder = strstr(command, "%1");
    if (placeholder != nullptr)
        *placeholder = '\0';
    size_t length = strlen(command);
    while (length > 0 && (command[length - 1] == ' ' || command[length - 1] == '\t'))
        command[--length] = '\0';
}

}  // namespace

uint32_t OpenInBrowser(const char* target)
{
    if (!IsAcceptedTarget(target))
        return ERROR_INVALID_PARAMETER;
    uintptr_t shellResult = ShellOpen("open", target);
    if (shellResult <= 32)
        shellResult = ShellOpen(nullptr, target);
    if (shellResult > 32)
        return 0;

    char command[CommandLimit];
    if (!ReadBrowserCommand(command, sizeof command))
        return ShellErrorCode(shellResult);
    CutAtPlaceholder(command);
    if (!AppendText(command, " \"") || !AppendText(command, target) || !AppendText(command, "\""))
        return ERROR_INVALID_PARAMETER;
    return RunProgram(command) ? 0 : LastErrorCode();
}

uint32_t ReadClassDefault(HKEY root, const char* key, char* out, size_t outSize)
{
    HKEY handle;
    LONG status = RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &handle);
    if (status != ERROR_SUCCESS)
        return static_cast<uint32_t>(status);
    // The last byte stays out of the read, so the text is always terminated.
    char value[256] = {};
    LONG size = sizeof value - 1;
    status = RegQueryValueA(handle, nullptr, value, &size);
    if (status == ERROR_SUCCESS)
        CopyText(out, outSize, value);
    RegCloseKey(handle);
    return static_cast<uint32_t>(status);
}

bool RunProgram(const char* command)
{
    // A program path alone runs by its short name, which has no blanks to
    // split it; a command with arguments has no short name and runs as given.
    char shortPath[256];
    DWORD shortLength = GetShortPathNameA(command, shortPath, sizeof shortPath);
    const char* source = shortLength > 0 && shortLength < sizeof shortPath ? shortPath : command;
    char line[512];
    if (!CopyText(line, source)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
