#pragma once
// Writing a checked manifest into a package.
#include <string>

#include "tools/saverpak/manifest_files.h"

// What build tells on standard error while it stores.
enum class eReport {
    Quiet,    // nothing
    Summary,  // one line per movie and picture, and the totals
    Verbose,  // every object stored
};

// Stores texts, pictures, movies and records of the manifest into the
// package at packagePath (which must hold an empty package), reporting as
// asked.
void StoreManifest(const sLoadedManifest& loaded, const std::string& packagePath, eReport report);
