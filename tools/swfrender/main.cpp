// swfrender: draws one frame of a movie into a Windows bitmap file.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/swfrender/options.h"
#include "tools/swfrender/render.h"

int wmain(int argc, wchar_t** argv)
{
    sRenderOptions options;
    try {
        options = ParseArguments(std::vector<std::wstring>(argv + 1, argv + argc));
    } catch (const cUsageError& error) {
        fprintf(stderr, "swfrender: %s\n%s", error.what(), Usage);
        return 2;
    }
    if (options.Help) {
        printf("%s", Usage);
        return 0;
    }
    return RenderMovie(options);
}
