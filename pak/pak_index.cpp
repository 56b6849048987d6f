#include "pak/pak_index.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pak/pak_scramble.h"
#include "support/alloc_zeroed.h"
#include "support/error_table.h"
#include "support/runtime_error.h"

namespace {

constexpr uint64_t MaxFilePosition = 0xFFFFFFFFu;

}  // namespace

std::string CorruptPackageText(const std::string& path)
{
    return std::string(FindOwnErrorMessage(ErrorCode::MissingOrCorrupt)) + " " + path;
}

void cPakIndex::InitEmpty(const uint8_t* scrambleSpec)
{
    Header = PakHeader{};
    if (scrambleSpec != nullptr)
        memcpy(Header.ScrambleSpec, scrambleSpec, ScrambleSpecSize);
    else
        memset(Header.ScrambleSpec, ScrambleNone, ScrambleSpecSize);
    Header.DirectorySize = DirectorySizeFor(0);
    Header.Magic = PakHeaderMagic;
    Directory.assign(Header.DirectorySize, 0);
    Head().Magic = PakDirectoryMagic;
}

void cPakIndex::Load(cPakSource& source, const std::string& path)
{
    uint32_t fileSize = source.Size();
    if (fileSize < sizeof(PakHeader))
        throw cNoPackageError(CorruptPackageText(path));
    source.ReadAt(fileSize - sizeof(PakHeader), &Header, sizeof(PakHeader));
    if (Header.Magic != PakHeaderMagic)
        throw cNoPackageError(CorruptPackageText(path));
    if (Header.DirectorySize < sizeof(PakDirectory))
        throw cRuntimeError(CorruptPackageText(path));

    uint64_t directoryPosition = uint64_t{Header.Base} + Header.DataEnd;
    if (directoryPosition > MaxFilePosition)
        throw cRuntimeError(CorruptPackageText(path));
    if (directoryPosition + Header.DirectorySize > fileSize)
        source.FailEndOfFile();

    std::vector<uint8_t> directory(Header.DirectorySize);
    source.ReadAt(static_cast<uint32_t>(directoryPosition), directory.data(), Header.DirectorySize);
    Unscramble(Header.ScrambleSpec, directory.data(), directory.size());

    const auto& head = *reinterpret_cast<const PakDirectory*>(directory.data());
    if (head.Magic != PakDirectoryMagic || head.Count > head.Capacity ||
        uint64_t{DirectorySizeFor(0)} + uint64_t{sizeof(PakEntry)} * head.Capacity > Header.DirectorySize)
        throw cRuntimeError(CorruptPackageText(path));
    // Every object lies in the data area: one that reached into the
    // directory would be read as the directory's bytes.
    const auto* entries = reinterpret_cast<const PakEntry*>(directory.data() + sizeof(PakDirectory));
    for (uint32_t i = 0; i < head.Count; ++i) {
        if (uint64_t{entries[i].Offset} + entries[i].Size > Header.DataEnd)
            throw cRuntimeError(CorruptPackageText(path));
    }

    Directory = std::move(directory);
    Path = path;
}

PakEntry& cPakIndex::Entry(uint32_t index)
{
    return reinterpret_cast<PakEntry*>(Directory.data() + sizeof(PakDirectory))[index];
}

const PakEntry& cPakIndex::Entry(uint32_t index) const
{
    return reinterpret_cast<const PakEntry*>(Directory.data() + sizeof(PakDirectory))[index];
}

int cPakIndex::Find(uint32_t type, int32_t id) const
{
    for (uint32_t i = 0; i < Count(); ++i) {
        const PakEntry& entry = Entry(i);
        if (entry.Type == type && entry.Id == id && entry.Deleted == 0)
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t cPakIndex::CountOfType(uint32_t type) const
{
    uint32_t found = 0;
    for (uint32_t i = 0; i < Count(); ++i) {
        if (Entry(i).Type == type && Entry(i).Deleted == 0)
            ++found;
    }
    return found;
}

int32_t cPakIndex::NewId(uint32_t type) const
{
    int32_t largest = 0;
    for (uint32_t i = 0; i < Count(); ++i) {
        if (Entry(i).Type == type)
            largest = std::max(largest, Entry(i).Id);
    }
    if (largest == INT32_MAX)
        throw cRuntimeError("No free object id is left in the package.");
    return largest + 1;
}

bool cPakIndex::GrowDirectory()
{
    if (Count() < Capacity()) {
        ++Head().Count;
        return false;
    }
    uint32_t count = Count();
    uint32_t capacity = count + DirectoryGrowth;
    std::vector<uint8_t> grown(DirectorySizeFor(capacity), 0);
    memcpy(grown.data(), Directory.data(), DirectorySizeFor(count));
    Directory = std::move(grown);
    Head().Capacity = capacity;
    Head().Count = count + 1;
    Header.DirectorySize = DirectorySizeFor(capacity);
    return true;
}

uint32_t cPakIndex::ComputeDataEnd()
{
    uint64_t end = 0;
    for (uint32_t i = 0; i < Count(); ++i)
        end = std::max(end, uint64_t{Entry(i).Offset} + Entry(i).Size);
    if (uint64_t{Header.Base} + end + Header.DirectorySize + sizeof(PakHeader) > MaxFilePosition + 1)
        throw cRuntimeError(CorruptPackageText(Path));
    Header.DataEnd = static_cast<uint32_t>(end);
    return Header.DataEnd;
}

std::vector<uint8_t> cPakIndex::DirectoryForWriting() const
{
    std::vector<uint8_t> bytes = Directory;
    Scramble(Header.ScrambleSpec, bytes.data(), bytes.size());
    return bytes;
}

sPakSlotChoice cPakIndex::ChooseSlot(uint32_t type, int32_t id, uint32_t size)
{
    if (id == NoId)
        return {NewId(type), -1};
    int index = Find(type, id);
    if (index >= 0 && Entry(static_cast<uint32_t>(index)).Size < size) {
        Entry(static_cast<uint32_t>(index)).Deleted = 1;
        index = -1;
    }
    return {id, index};
}

void cPakIndex::FillEntry(uint32_t index, uint32_t type, int32_t id, uint32_t offset, uint32_t size, bool scramble,
                          uint16_t attribute)
{
    PakEntry& entry = Entry(index);
    entry.Type = type;
    entry.Id = id;
    entry.Offset = offset;
    entry.Size = size;
    entry.Attribute = attribute;
    entry.Deleted = 0;
    entry.Scrambled = (scramble && IsScrambling(Header.ScrambleSpec)) ? 1 : 0;
}

bool cPakIndex::Purge()
{
    uint32_t live = 0;
    std::vector<uint8_t> purged(Directory.size(), 0);
    auto* entries = reinterpret_cast<PakEntry*>(purged.data() + sizeof(PakDirectory));
    for (uint32_t i = 0; i < Count(); ++i) {
        if (Entry(i).Deleted == 0)
            entries[live++] = Entry(i);
    }
    if (live == Count())
        return false;
    auto& head = *reinterpret_cast<PakDirectory*>(purged.data());
    head.Magic = PakDirectoryMagic;
    head.Capacity = Capacity();
    head.Count = live;
    Directory = std::move(purged);
    return true;
}

uint8_t* cPakIndex::ReadObject(cPakSource& source, uint32_t index, uint32_t& size) const
{
    const PakEntry& entry = Entry(index);
    uint64_t position = ObjectPosition(index);
    if (position + entry.Size > source.Size())
        source.FailEndOfFile();

    // One zero byte more than the object, so that a text is terminated even
    // when its stored bytes lack the terminator.
    size_t allocation = size_t{entry.Size} + 1;
    auto* buffer = allocation != 0 ? static_cast<uint8_t*>(AllocZeroed(allocation)) : nullptr;
    if (buffer == nullptr)
        throw cRuntimeError("Can't allocate pak.");
    try {
        source.ReadAt(static_cast<uint32_t>(position), buffer, entry.Size);
    } catch (...) {
        free(buffer);
        throw;
    }
    if (entry.Scrambled != 0)
        Unscramble(Header.ScrambleSpec, buffer, entry.Size);
    size = entry.Size;
    return buffer;
}
