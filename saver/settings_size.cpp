#include "saver/settings_size.h"

#include <algorithm>
#include <cstdint>

namespace {

int Limited(int64_t side, int limit)
{
    return static_cast<int>(std::min<int64_t>(side, limit));
}

// The side that shows a logo's side in the paint box: the dialog grows or
// shrinks by the difference, down to least.
int64_t Fitted(int logo, int dialog, int box, int least)
{
    return std::max<int64_t>(least, int64_t{dialog} + logo - box);
}

}  // namespace

sDialogSize SettingsDialogSize(sDialogSize logo, sDialogSize dialog, sDialogSize paintBox, sDialogSize workArea)
{
    if (logo.Width <= 0 || logo.Height <= 0)
        return {Limited(NoLogoDialogSize.Width, workArea.Width), Limited(NoLogoDialogSize.Height, workArea.Height)};
    return {Limited(Fitted(logo.Width, dialog.Width, paintBox.Width, LeastDialogSize.Width), workArea.Width),
            Limited(Fitted(logo.Height, dialog.Height, paintBox.Height, LeastDialogSize.Height), workArea.Height)};
}
