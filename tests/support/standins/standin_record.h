#pragma once
// Shared by the stand-ins: how they report being called. Each writes one
// line to the file named by VMX_STANDIN_RECORD (replacing it), which the
// test reads afterwards.
#include <windows.h>

#include <cstring>

inline void WriteStandinRecord(const char* text)
{
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("VMX_STANDIN_RECORD", path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
}

// The cursor's display count (shown when not negative), left unchanged.
inline int CursorDisplayCount()
{
    int count = ShowCursor(FALSE) + 1;
    ShowCursor(TRUE);
    return count;
}
