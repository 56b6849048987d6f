#include "pak/pak_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pak/pak_file_source.h"
#include "support/alloc_zeroed.h"
#include "support/runtime_error.h"

namespace {

// Pieces in which plain objects are copied to files.
constexpr uint32_t CopyPieceSize = 1 << 20;

}  // namespace

cPakFile::cPakFile(const std::string& path, bool existing, const uint8_t* scrambleSpec, DWORD access)
    : Writable((access & GENERIC_WRITE) != 0)
{
    if (!existing)
        CreateEmpty(path, scrambleSpec);
    DWORD share = access == GENERIC_READ ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
    File.Open(path, access, share);
    try {
        cPakFileSource source(File);
        Load(source, path);
    } catch (...) {
        File.Close();
        throw;
    }
}

cPakFile::~cPakFile()
{
    try {
        if (Writable && Purge())
            Compact();
    } catch (...) {
        // Closing never fails: a failed compaction leaves the package as it was.
    }
    File.Close();
}

uint8_t* cPakFile::Get(uint32_t type, int32_t id, uint32_t& size)
{
    int index = Find(type, id);
    if (index < 0)
        throw cRuntimeError("Pak not found.");
    cPakFileSource source(File);
    return ReadObject(source, static_cast<uint32_t>(index), size);
}

void cPakFile::GetText(TextRef& reference)
{
    if (reference.Id < 0) {
        reference.Text = nullptr;
        return;
    }
    uint32_t size = 0;
    reference.Text = reinterpret_cast<char*>(Get(PakTypes::Text, reference.Id, size));
}

void cPakFile::SetText(TextRef& reference, const char* text)
{
    Free(reference.Text);
    reference.Text = nullptr;
    if (text == nullptr) {
        reference.Id = NoId;
        return;
    }
    size_t length = strlen(text);
    // The extra zeroed byte ends the string, since the memcpy leaves out the terminator. Id keeps
    // its value.
    reference.Text = static_cast<char*>(AllocZeroed(length + 1));
    if (reference.Text == nullptr)
        throw cRuntimeError("Can't allocate pak.");
    memcpy(reference.Text, text, length);
}

uint32_t cPakFile::Position(uint32_t type, int32_t id) const
{
    int index = Find(type, id);
    if (index < 0)
        return 0;
    uint64_t position = ObjectPosition(static_cast<uint32_t>(index));
    // 0 stands for a missing object and for a position beyond 32 bits alike.
    return position <= 0xFFFFFFFFu ? static_cast<uint32_t>(position) : 0;
}

void cPakFile::CopyTo(uint32_t type, int32_t id, cFile& file)
{
    int index = Find(type, id);
    if (index < 0)
        throw cRuntimeError("Pak not found.");
    if (Entry(static_cast<uint32_t>(index)).Scrambled != 0) {
        // Unscrambling starts afresh with each buffer: the object goes whole.
        uint32_t size = 0;
        uint8_t* buffer = Get(type, id, size);
        try {
            file.Write(buffer, size);
        } catch (...) {
            Free(buffer);
            throw;
        }
        Free(buffer);
        return;
    }
    // Plain objects are copied in large pieces, never whole in memory.
    const PakEntry& entry = Entry(static_cast<uint32_t>(index));
    uint64_t position = ObjectPosition(static_cast<uint32_t>(index));
    cPakFileSource source(File);
    // The sum is 64 bits wide, so it cannot wrap; past this check the position fits the 32-bit
    // Seek.
    if (position + entry.Size > source.Size())
        source.FailEndOfFile();
    File.Seek(static_cast<uint32_t>(position));
    // An object of 2.5 MiB goes as 1, 1 and 0.5 MiB; an empty one skips the loop.
    std::vector<uint8_t> piece(std::min<uint32_t>(entry.Size, CopyPieceSize));
    for (uint32_t remaining = entry.Size; remaining > 0;) {
        uint32_t count = std::min<uint32_t>(remaining, static_cast<uint32_t>(piece.size()));
        File.Read(piece.data(), count);
        file.Write(piece.data(), count);
        remaining -= count;
    }
}

void cPakFile::Free(void* buffer)
{
    free(buffer);
}
