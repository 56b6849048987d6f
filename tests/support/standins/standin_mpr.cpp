// Stands in for MPR.DLL's password change: records its arguments as
// "<provider> <owner> <reserved1> <reserved2>".
#include <cstdint>
#include <cstdio>

#include "tests/support/standins/standin_record.h"

extern "C" __attribute__((dllexport)) DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND owner,
                                                                      DWORD reserved1, DWORD reserved2)
{
    char record[128];
    snprintf(record, sizeof record, "%s %llu %lu %lu", provider,
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(owner)),
             static_cast<unsigned long>(reserved1), static_cast<unsigned long>(reserved2));
    WriteStandinRecord(record);
    return 0;
}
