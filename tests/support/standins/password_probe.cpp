// Calls the password services the way the saver does, from whichever folder
// the test runs it in, so that LoadLibraryA finds the stand-ins beside it or
// finds nothing there.
// Usage: password_probe verify|change OWNER
//   verify prints "accepted" or "refused" and the cursor's display count
//   afterwards; change prints nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/system_integration.h"
#include "tests/support/standins/standin_record.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(argv[2], nullptr, 10)));
    if (strcmp(argv[1], "change") == 0) {
        ChangeSaverPassword(owner);
        return 0;
    }
    if (strcmp(argv[1], "verify") != 0)
        return 2;
    // The saver hides the cursor while it runs.
    while (ShowCursor(FALSE) >= 0) {
    }
    bool accepted = VerifySaverPassword(owner);
    printf("%s %d", accepted ? "accepted" : "refused", CursorDisplayCount());
    return 0;
}
