// The container commands: make an empty package, list its directory, and
// move single objects in and out.
#include <cstdio>

#include "pak/pak_file.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/package_reader.h"

namespace {

std::string SpecText(const uint8_t (&spec)[ScrambleSpecSize])
{
    std::string text;
    for (size_t i = 0; i < ScrambleSpecSize; ++i)
        text += (i ? "," : "") + std::to_string(spec[i]);
    return text;
}

}  // namespace

int RunCreate(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 1, 3);
    std::vector<uint8_t> spec;
    if (arguments.size() > 1) {
        if (arguments[1] != "--scramble" || arguments.size() != 3)
            throw cUsageError("unexpected argument '" + arguments[1] + "'");
        spec = ParseScrambleSpec(arguments[2]);
    }
    cPakFile::CreateEmpty(arguments[0], spec.empty() ? nullptr : spec.data());
    return 0;
}

int RunList(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 1, 1);
    std::unique_ptr<cPakFile> package = OpenPackage(arguments[0]);
    cPakFile& pak = *package;
    printf("base: %u\n", pak.Header.Base);
    printf("data end: %u\n", pak.Header.DataEnd);
    printf("directory size: %u\n", pak.Header.DirectorySize);
    printf("capacity: %u\n", pak.Capacity());
    printf("count: %u\n", pak.Count());
    printf("scramble spec: %s\n", SpecText(pak.Header.ScrambleSpec).c_str());
    printf("index type id offset size attribute deleted scrambled\n");
    for (uint32_t i = 0; i < pak.Count(); ++i) {
        const PakEntry& entry = pak.Entry(i);
        printf("%u %s %d %u %u %u %u %u\n", i, TypeName(entry.Type).c_str(), int{entry.Id}, unsigned{entry.Offset},
               unsigned{entry.Size}, unsigned{entry.Attribute}, unsigned{entry.Deleted}, unsigned{entry.Scrambled});
    }
    return 0;
}

int RunGet(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 4, 4);
    uint32_t type = ParseType(arguments[1]);
    int32_t id = ParseId(arguments[2], false);
    std::unique_ptr<cPakFile> package = OpenPackage(arguments[0]);
    cPakFile& pak = *package;
    uint32_t size = 0;
    uint8_t* bytes = pak.Get(type, id, size);
    try {
        WriteFileBytes(arguments[3], bytes, size);
    } catch (...) {
        cPakFile::Free(bytes);
        throw;
    }
    cPakFile::Free(bytes);
    return 0;
}

int RunPut(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 4, 5);
    uint32_t type = ParseType(arguments[1]);
    int32_t id = ParseId(arguments[2], true);
    bool scramble = false;
    if (arguments.size() == 5) {
        if (arguments[4] != "--scramble")
            throw cUsageError("unexpected argument '" + arguments[4] + "'");
        scramble = true;
    }
    std::string bytes = ReadFileBytes(arguments[3]);
    if (bytes.empty())
        throw cUsageError("'" + arguments[3] + "' is empty: an object holds at least one byte");
    cPakFile pak(arguments[0], true, nullptr, GENERIC_READ | GENERIC_WRITE);
    int32_t stored = pak.Put(type, id, bytes.data(), static_cast<uint32_t>(bytes.size()), scramble, 0);
    printf("%d\n", stored);
    return 0;
}

