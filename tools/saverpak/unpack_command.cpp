// saverpak unpack: writes the manifest and the files of a screen saver into
// a folder, so that building that folder gives the same screen saver.
#include <windows.h>

#include <cstdio>

#include "pak/pak_file.h"
#include "support/runtime_error.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/package_reader.h"

namespace {

// Makes the folders on the way to a file inside root.
void MakeFoldersFor(const std::string& root, const std::string& relativePath)
{
    for (size_t separator = relativePath.find('\\'); separator != std::string::npos;
         separator = relativePath.find('\\', separator + 1))
        CreateDirectoryA((root + "\\" + relativePath.substr(0, separator)).c_str(), nullptr);
}

}  // namespace

int RunUnpack(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 2, 2);
    const std::string& folder = arguments[1];
    std::string manifestPath = folder + "\\manifest.json";
    if (GetFileAttributesA(manifestPath.c_str()) != INVALID_FILE_ATTRIBUTES)
        throw cRuntimeError(manifestPath + " exists already: unpack into another folder");

    cPakFile pak(arguments[0], true);
    sUnpacked unpacked = UnpackPackage(pak);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const sUnpackedFile& file : unpacked.Files) {
        MakeFoldersFor(folder, file.Path);
        WriteFileBytes(folder + "\\" + file.Path, file.Bytes.data(), static_cast<uint32_t>(file.Bytes.size()));
    }
    std::string manifest = ManifestJson(unpacked.Manifest);
    WriteFileBytes(manifestPath, manifest.data(), static_cast<uint32_t>(manifest.size()));
    for (const std::string& warning : unpacked.Warnings)
        fprintf(stderr, "saverpak unpack: warning: %s\n", warning.c_str());
    return 0;
}
