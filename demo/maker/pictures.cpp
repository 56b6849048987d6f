#include "demo/maker/pictures.h"

#include "demo/maker/canvas.h"

// The settings dialog writes the labels in black, from the areas' top left
// corners, over the light band at the bottom of the logo; a lighter button
// a little larger than each area frames its label.
const sLinkArea LogoLinks[2] = {
    {"https://example.com/velmorantix", "Home page", 26, 122, 126, 140},
    {"https://example.com/velmorantix/support", "Support", 166, 122, 266, 140},
};

namespace {

constexpr uint32_t Night = 0x0B1330, Dusk = 0x3A1F5C;
constexpr uint32_t StarGold = 0xFFC83C, RingCyan = 0x38D0E0, ShipSilver = 0xE8ECF4, Flame = 0xFF7A30;

// The demo's emblem: a star with a round hole, a ring beside it and the
// ship flying past, all scaled from one size.
void PaintEmblem(cCanvas& canvas, double scale, double x, double y)
{
    canvas.Fill({Placed(StarOutline(5, 1, 0.45), scale, x, y), Placed(CircleOutline(0.22, 48), scale, x, y)},
                StarGold);
    double ringX = x + 1.6 * scale, ringY = y + 0.25 * scale;
    canvas.Fill({Placed(CircleOutline(0.55, 64), scale, ringX, ringY),
                 Placed(CircleOutline(0.33, 64), scale, ringX, ringY)},
                RingCyan);
    double shipX = x + 2.8 * scale, shipY = y - 0.35 * scale;
    canvas.Fill({Placed(CircleOutline(0.14, 24), scale, shipX, shipY + 0.42 * scale)}, Flame, 0.9);
    canvas.Fill({Placed(ShipOutline(), 0.45 * scale, shipX, shipY)}, ShipSilver);
}

// Small dots of light scattered over the top rows.
void PaintStars(cCanvas& canvas, int width, int height)
{
    for (int i = 0; i < 40; ++i) {
        double x = (i * 97 % 1000) / 1000.0 * width;
        double y = (i * 61 % 1000) / 1000.0 * height;
        canvas.Fill({Placed(CircleOutline(0.6 + (i % 3) * 0.35, 12), 1, x, y)}, 0xFFFFFF, 0.35 + (i % 4) * 0.15);
    }
}

}  // namespace

std::string PreviewPicture()
{
    cCanvas canvas(PreviewWidth, PreviewHeight);
    canvas.VerticalGradient(0, PreviewHeight, Night, Dusk);
    PaintStars(canvas, PreviewWidth, PreviewHeight);
    PaintEmblem(canvas, 26, 34, 50);
    // The status strip of the movies along the bottom.
    for (int dot = 0; dot < 3; ++dot)
        canvas.Fill({Placed(CircleOutline(2.5, 16), 1, 12 + 9 * dot, 100)}, 0xFFFFFF);
    canvas.Fill({{{60, 97}, {100, 97}, {100, 102}, {60, 102}}}, 0x7CC4FF);
    canvas.Fill({Placed(CircleOutline(3.5, 16), 1, 138, 100)}, 0x40D060);
    return canvas.BmpFile();
}

std::string LogoPicture()
{
    constexpr int Band = 112;
    cCanvas canvas(LogoWidth, LogoHeight);
    canvas.VerticalGradient(0, Band, Night, Dusk);
    PaintStars(canvas, LogoWidth, Band);
    PaintEmblem(canvas, 40, 70, 58);
    // Sweeping arcs on the right: rings cut by the band.
    for (int ring = 0; ring < 3; ++ring) {
        double radius = 70 + 22 * ring;
        canvas.Fill({Placed(CircleOutline(radius, 96), 1, 330, 130),
                     Placed(CircleOutline(radius - 7, 96), 1, 330, 130)},
                    ring % 2 == 0 ? RingCyan : StarGold, 0.55);
    }
    canvas.VerticalGradient(Band, LogoHeight, 0xE4EAF6, 0xC8D2E6);
    constexpr double Margin = 6;
    for (const sLinkArea& area : LogoLinks) {
        double left = area.Left - Margin, top = area.Top - Margin / 2;
        double width = area.Right - area.Left + 2 * Margin, height = area.Bottom - area.Top + Margin;
        canvas.Fill({BoxOutline(left, top, width, height)}, 0x8C9AB8);
        canvas.Fill({BoxOutline(left + 1, top + 1, width - 2, height - 2)}, 0xF8FAFF);
    }
    return canvas.BmpFile();
}
