// Stands in for PASSWORD.CPL's password check: records "<owner> <cursor
// display count>" and accepts when VMX_STANDIN_PASSWORD is "accept" at the
// time of the call.
#include <cstdint>
#include <cstdio>

#include "tests/support/standins/standin_record.h"

extern "C" __attribute__((dllexport)) BOOL WINAPI VerifyScreenSavePwd(HWND owner)
{
    char record[64];
    snprintf(record, sizeof record, "%llu %d", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(owner)),
             CursorDisplayCount());
    WriteStandinRecord(record);
    char answer[16];
    DWORD length = GetEnvironmentVariableA("VMX_STANDIN_PASSWORD", answer, sizeof answer);
    return length > 0 && length < sizeof answer && strcmp(answer, "accept") == 0;
}
