#pragma once
// The settings dialog's size: its paint box takes the logo's size, within
// the dialog's least size, and the whole dialog stays within the work area
// of the screen it opens on, so that its buttons can always be reached.

struct sDialogSize {
    int Width = 0;
    int Height = 0;
};

// The outer size of a dialog without a logo, and the least one with a logo.
constexpr sDialogSize NoLogoDialogSize = {400, 240};
constexpr sDialogSize LeastDialogSize = {200, 240};

// The dialog's outer size for logo (0 wide or high: no logo, or one that
// could not be decoded), from the dialog's outer size and its paint box's
// size as designed.
sDialogSize SettingsDialogSize(sDialogSize logo, sDialogSize dialog, sDialogSize paintBox, sDialogSize workArea);
