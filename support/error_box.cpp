#include <exception>

#include "support/error_text.h"
#include "support/system_integration.h"

std::string ErrorBoxText(uint32_t code, const char* prefix, const char* detail)
{
    std::string text;
    if (prefix != nullptr && prefix[0] != '\0')
        text.append(prefix).append(" ");
    text += ErrorText(code);
    if (detail != nullptr && detail[0] != '\0')
        text.append(" ").append(detail);
    return text;
}

void ShowErrorBox(HWND owner, uint32_t code, const char* prefix, const char* detail)
{
    // Called from window procedures: no exception may leave. Without memory
    // for the whole text the prefix alone still says what failed.
    std::string text;
    try {
        text = ErrorBoxText(code, prefix, detail);
    } catch (const std::exception&) {
        // text stays empty: the prefix is shown instead
    }
    const char* shown = !text.empty() ? text.c_str() : (prefix != nullptr ? prefix : "");
    MessageBoxA(owner, shown, "Error", MB_ICONWARNING);
}
