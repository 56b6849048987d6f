/*
 * Reads and writes the values of one registry key, with a null Key standing for none open. Open
 * and Create first close the key of an earlier call, and the value methods check Key before they
 * touch the registry. Access is requested for reading and writing together, so a key the user may
 * only read does not open at all.
 */
#include "support/registry.h"

#include <cstring>

#include "support/text_buffer.h"

namespace {

constexpr REGSAM ReadWriteAccess = KEY_READ | KEY_WRITE;

bool IsAcceptedKeyPath(const char* path)
{
    // Looks at no more than 256 characters, enough to tell that a path is too long.
    return strnlen(path, cRegistry::MaxKeyPath + 1) <= cRegistry::MaxKeyPath;
}

}  // namespace

bool cRegistry::Open(HKEY root, const char* path)
{
    Close();
    if (!IsAcceptedKeyPath(path))
        return false;
    if (RegOpenKeyExA(root, path, 0, ReadWriteAccess, &Key) != ERROR_SUCCESS) {
        Key = nullptr;
        return false;
    }
    return true;
}

bool cRegistry::Create(HKEY root, const char* path)
{
    Close();
    if (!IsAcceptedKeyPath(path))
        return false;
    char emptyClass[] = "";
    DWORD disposition = 0;
    // A key that exists already is opened with its values kept; callers are not told which case it
    // was.
    if (RegCreateKeyExA(root, path, 0, emptyClass, REG_OPTION_NON_VOLATILE, ReadWriteAccess, nullptr, &Key,
                        &disposition) != ERROR_SUCCESS) {
        Key = nullptr;
        return false;
    }
    return true;
}

void cRegistry::Close()
{
    if (Key != nullptr) {
        RegCloseKey(Key);
        Key = nullptr;
    }
}

int32_t cRegistry::ReadInt(const char* name, int32_t fallback)
{
    if (Key == nullptr)
        return fallback;
    // Starting from 0 fills the bytes that shorter data leaves out.
    DWORD data = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExA(Key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
        return fallback;
    return static_cast<int32_t>(data);
}

uint32_t cRegistry::ReadString(const char* name, const char* fallback, uint32_t bufferSize, char* buffer)
{
    if (Key == nullptr || bufferSize == 0)
        return 0;
    // Goes in as the room in the buffer and comes back as the size of the data.
    DWORD size = bufferSize;
    if (RegQueryValueExA(Key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS) {
        // Stored data need not carry its terminator: add one inside the
        // buffer, or treat data that fills the buffer without one as too big.
        if (size > 0 && buffer[size - 1] == '\0')
            return size;
        // In an 8-byte buffer, 5 bytes without a terminator return 6, while 8 such bytes leave no
        // room and lead to the fallback.
        if (size < bufferSize) {
            buffer[size] = '\0';
            return size + 1;
        }
    }
    // Also overwrites unterminated data that filled the buffer above.
    CopyText(buffer, bufferSize, fallback);
    return 0;
}

bool cRegistry::WriteInt(const char* name, int32_t value)
{
    if (Key == nullptr)
        return false;
    // The cast keeps the bits, so -1 is stored as 0xFFFFFFFF and ReadInt gives -1 again.
    DWORD data = static_cast<DWORD>(value);
    return RegSetValueExA(Key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data) ==
           ERROR_SUCCESS;
}
