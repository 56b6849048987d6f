#pragma once
// The texts the screen saver shows when it cannot play: on its scrolling
// error line, and in the settings mode's message box. A failure's own text
// comes without the blanks and full stops at its end, so that the sentence
// put after it does not follow a doubled stop.
#include <cstdint>
#include <string>

// What a program that carries no package says (the bare screen saver).
extern const char NoPackageText[];

// text without the blanks (spaces, tabs, line ends) and full stops at its
// end.
std::string WithoutClosingStops(const std::string& text);

// "This screensaver requires Macromedia(tm) Flash Player version <required>
// or better. Download the Flash Player from <address>"
std::string RequirementText(uint32_t required, const std::string& address);

// The player is older than the package requires: the requirement, then
// ". Version detected=<detected>. ".
std::string VersionMessage(uint32_t required, uint32_t detected, const std::string& address);

// A failure of the player itself: "<reason>. <requirement>.", or the
// requirement alone without a reason.
std::string PlayerFailureMessage(const char* reason, uint32_t required, const std::string& address);

// The movie could not be taken out of the package (a damaged package, or
// a file that cannot be written): "The movie cannot be unpacked: <reason>."
std::string UnpackFailureMessage(const char* reason);

// Why the program's package could not be opened: NoPackageText for a
// program that carries none; otherwise "Error initializing screensaver."
// followed by the reason, if there is one.
std::string StartupFailureMessage(bool noPackage, const char* reason);
