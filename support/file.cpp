/*
 * Turns failures of the Win32 file calls into cRuntimeError exceptions whose text comes from the
 * thread's last-error value. Open or Create supplies the handle, the transfers and Seek then work
 * at its one file pointer, and Close gives it back. Assigning a new handle does not close an
 * earlier one, so Close comes before opening again. CopyBytes builds on Read and Write alone and
 * inherits their all-or-throw behaviour.
 */
#include "support/file.h"

#include <algorithm>
#include <vector>

#include "support/error_text.h"
#include "support/runtime_error.h"

namespace {

[[noreturn]] void ThrowLastError()
{
    throw cRuntimeError(LastErrorText());
}

[[noreturn]] void ThrowLastErrorForPath(const char* path)
{
    throw cRuntimeError(LastErrorText() + " " + path);
}

// A call that reported success but moved fewer bytes than asked: give the
// thread's last-error value a cause when Windows set none.
[[noreturn]] void ThrowShortTransfer(DWORD fallbackCode)
{
    // Read and Write zero this value before their call, so anything else found here was set during
    // the transfer and is the better cause.
    if (GetLastError() == 0)
        SetLastError(fallbackCode);
    ThrowLastError();
}

}  // namespace

void cFile::Open(const char* path, DWORD access, DWORD share)
{
    Handle = CreateFileA(path, access, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        ThrowLastErrorForPath(path);
}

void cFile::Create(const char* path, DWORD attributes, DWORD share)
{
    Handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, share, nullptr, CREATE_ALWAYS, attributes, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        ThrowLastErrorForPath(path);
}

void cFile::Close()
{
    if (Handle != INVALID_HANDLE_VALUE) {
        CloseHandle(Handle);
        // Marks the object closed, so a second Close does nothing and IsOpen gives false.
        Handle = INVALID_HANDLE_VALUE;
    }
}

void cFile::Read(void* buffer, uint32_t count)
{
    DWORD done = 0;
    // Clears what an earlier call left behind; ThrowShortTransfer would otherwise report that as
    // the cause.
    SetLastError(0);
    if (!ReadFile(Handle, buffer, count, &done, nullptr))
        ThrowLastError();
    // Reading at the end of a file succeeds with fewer bytes: asking for 100 when 40 remain gives
    // done = 40 and ends in the throw.
    if (done != count)
        ThrowShortTransfer(ERROR_HANDLE_EOF);
}

void cFile::Write(const void* buffer, uint32_t count)
{
    DWORD done = 0;
    SetLastError(0);
    if (!WriteFile(Handle, buffer, count, &done, nullptr))
        ThrowLastError();
    if (done != count)
        ThrowShortTransfer(ERROR_DISK_FULL);
}

uint32_t cFile::Seek(uint32_t distance, DWORD origin)
{
    // The distance counts as signed, so with FILE_CURRENT a value of 0xFFFFFFFC moves 4 bytes
    // back.
    DWORD position = SetFilePointer(Handle, static_cast<LONG>(distance), nullptr, origin);
    if (position == INVALID_SET_FILE_POINTER)
        ThrowLastError();
    return position;
}

void cFile::SetEnd()
{
    if (!SetEndOfFile(Handle))
        ThrowLastError();
}

uint32_t cFile::Size()
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(Handle, &information))
        ThrowLastError();
    return information.nFileSizeLow;
}

void CopyBytes(cFile& source, cFile& destination, uint32_t count)
{
    if (count == 0)
        return;
    std::vector<char> buffer(std::min<uint32_t>(count, 8192));
    // A count of 20000 goes in pieces of 8192, 8192 and 3616 bytes. A throw midway leaves the
    // pieces already written in destination.
    for (uint32_t remaining = count; remaining > 0;) {
        uint32_t piece = std::min<uint32_t>(static_cast<uint32_t>(buffer.size()), remaining);
        source.Read(buffer.data(), piece);
        destination.Write(buffer.data(), piece);
        remaining -= piece;
    }
}
