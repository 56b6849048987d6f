#include "support/error_text.h"

#include <windows.h>

#include "support/error_table.h"

namespace {

// The Windows message for code as one line, or empty when Windows has none
// (or none that fits the 512-byte buffer).
std::string SystemMessage(uint32_t code)
{
    char buffer[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr, code, 0,
                                  buffer, sizeof buffer, nullptr);
    if (length == 0 || length >= sizeof buffer)
        return std::string();
    return std::string(buffer, length);
}

}  // namespace

std::string ErrorText(uint32_t code)
{
    if (IsOwnErrorCode(code)) {
        if (const char* message = FindOwnErrorMessage(code))
            return message;
    } else {
        std::string message = SystemMessage(code);
        if (!message.empty())
            return message;
    }
    return UnknownErrorText(code);
}

uint32_t LastErrorCode()
{
    DWORD code = GetLastError();
    return code != 0 ? code : ErrorCode::NoErrorInformation;
}

std::string LastErrorText()
{
    return ErrorText(LastErrorCode());
}
