// swfplay: plays a movie in a window and prints the commands and trace
// lines its scripts send.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/swfplay/options.h"
#include "tools/swfplay/play.h"

int wmain(int argc, wchar_t** argv)
{
    sPlayOptions options;
    try {
        options = ParseArguments(std::vector<std::wstring>(argv + 1, argv + argc));
    } catch (const cUsageError& error) {
        fprintf(stderr, "swfplay: %s\n%s", error.what(), Usage);
        return 2;
    }
    if (options.Help) {
        printf("%s", Usage);
        return 0;
    }
    return PlayMovie(options);
}
