#pragma once
// Reading a package back into a manifest and its files.
#include <memory>
#include <string>
#include <vector>

#include "pak/pak_file.h"
#include "tools/saverpak/manifest.h"

// Opens the package of a file for reading; a file that carries none fails
// with a message that says so.
std::unique_ptr<cPakFile> OpenPackage(const std::string& path);

// The manifest's own name in an unpacked folder.
constexpr const char* ManifestFileName = "manifest.json";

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
