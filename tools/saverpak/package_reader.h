#pragma once
// Reading a package back into a manifest and its files.
#include <string>
#include <vector>

#include "pak/pak_file.h"
#include "tools/saverpak/manifest.h"

struct sUnpackedFile {
    std::string Path;  // relative to the output folder
    std::string Bytes;
};

struct sUnpacked {
    sManifest Manifest;
    std::vector<sUnpackedFile> Files;
    std::vector<std::string> Warnings;
};

// The manifest that builds this package again, with the stored texts as
// they are (registry references unresolved) and every movie and picture.
sUnpacked UnpackPackage(cPakFile& pak);

// A text of the package as stored (empty for a negative id).
std::string StoredText(cPakFile& pak, int32_t id);

// The live ids of a type, in directory order.
std::vector<int32_t> IdsOfType(const cPakFile& pak, uint32_t type);
