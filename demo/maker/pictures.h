#pragma once
// The demo's pictures as Windows bitmap files: the preview of the display
// settings and the settings dialog's logo with its two link areas.
#include <string>

struct sLinkArea {
    const char* Link;
    const char* Label;
    int Left, Top, Right, Bottom;  // pixels of the logo
};

constexpr int PreviewWidth = 152, PreviewHeight = 112;
constexpr int LogoWidth = 400, LogoHeight = 150;
extern const sLinkArea LogoLinks[2];

std::string PreviewPicture();
std::string LogoPicture();
