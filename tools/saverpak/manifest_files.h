#pragma once
// The files a manifest names: read, checked and held for storing.
#include <string>
#include <vector>

#include "tools/saverpak/manifest.h"

// Movies beyond this many are never played by the screen saver.
constexpr size_t PlayedMovieLimit = 30;

// The screen saver extracts a movie into the temporary folder under its own
// name, and a Windows path holds at most 259 characters: this leaves 130 of
// them for the folder.
constexpr size_t MaxMovieNameLength = 128;
constexpr size_t WindowsPathLimit = 259;

// Empty when a movie's file name is short enough to be extracted; else why
// it is not.
std::string MovieNameLengthProblem(const std::string& name);

struct sManifestFile {
    std::string Path;   // as the manifest names it
    std::string Name;   // its own name, without folders
    std::string Bytes;
    int32_t Width = 0;  // of a picture that decodes, in pixels
    int32_t Height = 0;
};

struct sLoadedManifest {
    sManifest Manifest;
    sManifestFile Preview;
    sManifestFile Logo;
    std::vector<sManifestFile> Movies;
};

// Reads every file of manifest (paths relative to folder) and checks
// manifest and files. Problems are added to problems, warnings to warnings.
sLoadedManifest LoadManifestFiles(const sManifest& manifest, const std::string& folder,
                                  std::vector<sManifestProblem>& problems, std::vector<sManifestProblem>& warnings);

// The name of a file path without its folders.
std::string OwnName(const std::string& path);
