#include "tools/swfrender/output_file.h"

#include <windows.h>

#include "support/error_text.h"
#include "support/wide_text.h"

bool WriteOutputFile(const std::wstring& path, const std::string& bytes, std::string& error)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "'" + NarrowText(path, eTextCoding::Utf8) + "' cannot be written: " + LastErrorText();
        return false;
    }
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                 written == bytes.size();
    if (!whole)
        error = "'" + NarrowText(path, eTextCoding::Utf8) + "' cannot be written: " + LastErrorText();
    CloseHandle(file);
    if (!whole)
        DeleteFileW(path.c_str());
    return whole;
}
