#pragma once
// The demo's manifest for the package tool (saverpak build).
#include <string>
#include <vector>

struct sManifestMovie {
    std::string File;
    bool Interactive;  // the space key switches the screen saver to interactive mode
};

// manifest.json naming the pictures and movies by their file names in
// the manifest's folder.
std::string DemoManifest(const std::string& preview, const std::string& logo,
                         const std::vector<sManifestMovie>& movies);
