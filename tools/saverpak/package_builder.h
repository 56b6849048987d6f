#pragma once
// Writing a checked manifest into a package.
#include <string>

#include "tools/saverpak/manifest_files.h"

// Stores texts, pictures, movies and records of the manifest into the
// package at packagePath (which must hold an empty package), reporting each
// stored object on standard error unless quiet.
void StoreManifest(const sLoadedManifest& loaded, const std::string& packagePath, bool quiet);
