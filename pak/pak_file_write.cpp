// The writing side of cPakFile: new package files, storing objects and the
// compaction on close. Every store leaves the file complete: data, then
// directory, then header, and the file cut right after the header.
#include <cstring>
#include <vector>

#include "pak/pak_file.h"
#include "pak/pak_scramble.h"
#include "support/error_text.h"
#include "support/runtime_error.h"

namespace {

// Writes the directory at the data end (scrambled when the package scrambles).
void WriteDirectory(cPakIndex& index, cFile& file)
{
    uint32_t dataEnd = index.ComputeDataEnd();
    std::vector<uint8_t> bytes = index.DirectoryForWriting();
    file.Seek(index.Header.Base + dataEnd);
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Writes the header behind the directory and ends the file there.
void WriteHeader(cPakIndex& index, cFile& file)
{
    uint32_t dataEnd = index.ComputeDataEnd();
    file.Seek(index.Header.Base + dataEnd + index.Header.DirectorySize);
    file.Write(&index.Header, sizeof(PakHeader));
    file.SetEnd();
}

}  // namespace

namespace {

// Writes an empty package at the end of file, its first byte at base.
void WriteEmptyPackage(cFile& file, const std::string& path, uint32_t base, const uint8_t* scrambleSpec)
{
    cPakIndex empty;
    empty.InitEmpty(scrambleSpec);
    empty.Header.Base = base;
    empty.Path = path;
    try {
        WriteDirectory(empty, file);
        WriteHeader(empty, file);
    } catch (...) {
        file.Close();
        throw;
    }
    file.Close();
}

}  // namespace

void cPakFile::CreateEmpty(const std::string& path, const uint8_t* scrambleSpec)
{
    cFile file;
    file.Create(path, FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    WriteEmptyPackage(file, path, 0, scrambleSpec);
}

void cPakFile::AppendEmpty(const std::string& path)
{
    cFile file;
    file.Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
    uint32_t base;
    try {
        base = file.Size();
    } catch (...) {
        file.Close();
        throw;
    }
    WriteEmptyPackage(file, path, base, nullptr);
}

int32_t cPakFile::Put(uint32_t type, int32_t id, const void* data, uint32_t size, bool scramble, uint16_t attribute)
{
    if (data == nullptr)
        throw cRuntimeError("cPakFile::Put - received NULL data pointer.");
    if (size == 0)
        size = static_cast<uint32_t>(strlen(static_cast<const char*>(data)) + 1);

    sPakSlotChoice choice = ChooseSlot(type, id, size);
    uint32_t index;
    uint32_t offset;
    if (choice.Index >= 0) {
        index = static_cast<uint32_t>(choice.Index);
        offset = Entry(index).Offset;
    } else {
        offset = ComputeDataEnd();  // where the directory stands now
        if (GrowDirectory()) {
            // The enlarged directory goes to the file before the object, so
            // that the file is consistent in between.
            WriteDirectory(*this, File);
            WriteHeader(*this, File);
        }
        index = Count() - 1;
    }
    FillEntry(index, type, choice.Id, offset, size, scramble, attribute);

    const void* bytes = data;
    std::vector<uint8_t> scrambled;
    if (Entry(index).Scrambled != 0) {
        const auto* first = static_cast<const uint8_t*>(data);
        scrambled.assign(first, first + size);
        Scramble(Header.ScrambleSpec, scrambled.data(), scrambled.size());
        bytes = scrambled.data();
    }
    File.Seek(Header.Base + offset);
    File.Write(bytes, size);
    WriteDirectory(*this, File);
    WriteHeader(*this, File);
    return choice.Id;
}

void cPakFile::Compact()
{
    std::string temporaryPath = Path + "1";
    cFile temporary;
    temporary.Create(temporaryPath, FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    try {
        File.Seek(0);
        CopyBytes(File, temporary, Header.Base);
        uint32_t running = 0;
        for (uint32_t i = 0; i < Count(); ++i) {
            PakEntry& entry = Entry(i);
            uint64_t position = ObjectPosition(i);
            if (position > 0xFFFFFFFFu)
                throw cRuntimeError(CorruptPackageText(Path));
            File.Seek(static_cast<uint32_t>(position));
            CopyBytes(File, temporary, entry.Size);
            entry.Offset = running;
            running += entry.Size;
        }
        WriteDirectory(*this, temporary);
        WriteHeader(*this, temporary);
    } catch (...) {
        temporary.Close();
        File.Close();
        DeleteFileA(temporaryPath.c_str());
        throw;
    }
    temporary.Close();
    File.Close();
    if (RenameFile(temporaryPath, Path) != 0)
        DeleteFileA(temporaryPath.c_str());
}

uint32_t RenameFile(const std::string& from, const std::string& to)
{
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 0;
    return LastErrorCode();
}
