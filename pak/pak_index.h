#pragma once
// The header and directory of an open package, held in memory, with the
// work on them that needs no file: checking them when a package is opened,
// finding entries, choosing ids and slots for new objects, and dropping
// dead entries. cPakFile adds the file.
#include <cstdint>
#include <string>
#include <vector>

#include "pak/pak_format.h"
#include "pak/pak_source.h"
#include "support/runtime_error.h"

// Opening a file that ends in no package at all (shorter than a header, or
// no "pakh" at its end): a program that carries none, or another file. Its
// message is the corrupt-package text, as for a damaged package; callers
// that can say more catch it apart.
class cNoPackageError : public cRuntimeError {
public:
    using cRuntimeError::cRuntimeError;
};

// The slot cPakIndex::ChooseSlot picked for storing an object.
struct sPakSlotChoice {
    int32_t Id;  // the id the object is stored under
    int Index;   // the live entry to rewrite in place, or -1 for a new slot
};

class cPakIndex {
public:
    // A new, empty package: no entries, DataEnd 0, a 16-byte directory.
    // Without a scramble spec the package is not scrambled (13 in all bytes).
    void InitEmpty(const uint8_t* scrambleSpec);

    // Reads and checks the header and directory from the end of source.
    // A file without a package fails with cNoPackageError; a damaged package
    // (a directory without its magic, counts beyond its capacity, an entry
    // that reaches into the directory) with the corrupt-package error for
    // path, or with the end-of-file text when the directory lies past the end.
    void Load(cPakSource& source, const std::string& path);

    uint32_t Count() const { return Head().Count; }
    uint32_t Capacity() const { return Head().Capacity; }
    PakEntry& Entry(uint32_t index);
    const PakEntry& Entry(uint32_t index) const;

    // The first live slot with this type and id, or -1.
    int Find(uint32_t type, int32_t id) const;

    // The number of live entries of a type.
    uint32_t CountOfType(uint32_t type) const;

    // One more than the largest id of the type among all entries, dead ones
    // included, taken as at least 0. Fails when the largest id is the
    // largest 32-bit number.
    int32_t NewId(uint32_t type) const;

    // Takes the next free slot, enlarging the directory by DirectoryGrowth
    // slots when it is full. Returns whether it was enlarged.
    bool GrowDirectory();

    // Sets DataEnd to the end of the furthest entry and returns it. Fails
    // with the corrupt-package error when the package would reach past 4 GiB.
    uint32_t ComputeDataEnd();

    // Base + the entry's offset: the file position of its first byte.
    uint64_t ObjectPosition(uint32_t index) const { return uint64_t{Header.Base} + Entry(index).Offset; }

    // The directory as it is written: a scrambled copy when the package
    // scrambles.
    std::vector<uint8_t> DirectoryForWriting() const;

    // Chooses where an object of size bytes is stored under type and id
    // (NoId for a new id): a live entry at least as large is rewritten in
    // place; a smaller one is marked dead and a new slot is needed.
    sPakSlotChoice ChooseSlot(uint32_t type, int32_t id, uint32_t size);

    // Describes a stored object in slot index. Its bytes are scrambled when
    // scramble is asked for and the package scrambles.
    void FillEntry(uint32_t index, uint32_t type, int32_t id, uint32_t offset, uint32_t size, bool scramble,
                   uint16_t attribute);

    // Removes dead entries from the directory, keeping the others in order
    // and the capacity. Returns whether there were any.
    bool Purge();

    // The bytes of the object in slot index, unscrambled, in a new buffer
    // with one zero byte after its size bytes (so a text object is always
    // terminated). The caller releases it with free().
    uint8_t* ReadObject(cPakSource& source, uint32_t index, uint32_t& size) const;

    PakHeader Header = {};
    std::vector<uint8_t> Directory;  // unscrambled
    std::string Path;

private:
    PakDirectory& Head() { return *reinterpret_cast<PakDirectory*>(Directory.data()); }
    const PakDirectory& Head() const { return *reinterpret_cast<const PakDirectory*>(Directory.data()); }
};

// The message of the corrupt-package error.
std::string CorruptPackageText(const std::string& path);
