#include <gtest/gtest.h>

#include <string>

#include "saver/settings_size.h"

TEST(SettingsSize, ThePaintBoxTakesTheLogosSizeWithinTheLeastSizeAndTheWorkArea)
{
    // As designed: the dialog 526 x 249 outside, its paint box 400 x 210.
    const sDialogSize dialog = {526, 249}, box = {400, 210}, screen = {1024, 738};
    const struct {
        const char* Name;
        sDialogSize Logo, WorkArea, Size;
    } cases[] = {
        {"a logo of 500 x 300", {500, 300}, screen, {626, 339}},
        {"a small logo", {40, 30}, screen, {200, 240}},
        {"no logo", {0, 0}, screen, {400, 240}},
        {"a logo wider than the work area", {2000, 100}, screen, {1024, 240}},
        {"a header claiming 100000 x 100000", {100000, 100000}, screen, {1024, 738}},
        {"the largest sides", {INT32_MAX, INT32_MAX}, screen, {1024, 738}},
        {"a work area smaller than the least size", {40, 30}, {150, 200}, {150, 200}},
        {"no logo on a small work area", {0, 0}, {300, 200}, {300, 200}},
    };
    for (const auto& c : cases) {
        sDialogSize size = SettingsDialogSize(c.Logo, dialog, box, c.WorkArea);
        EXPECT_EQ(size.Width, c.Size.Width) << c.Name;
        EXPECT_EQ(size.Height, c.Size.Height) << c.Name;
    }
}
