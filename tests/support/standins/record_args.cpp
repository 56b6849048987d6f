// Stands in for a browser or any program the code under test starts:
// records its command line, then signals the event named by
// VMX_STANDIN_EVENT, which the test waits for.
#include "tests/support/standins/standin_record.h"

int main()
{
    WriteStandinRecord(GetCommandLineA());
    char name[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("VMX_STANDIN_EVENT", name, sizeof name);
    if (length == 0 || length >= sizeof name)
        return 1;
    HANDLE finished = OpenEventA(EVENT_MODIFY_STATE, FALSE, name);
    if (finished == nullptr)
        return 1;
    SetEvent(finished);
    CloseHandle(finished);
    return 0;
}
