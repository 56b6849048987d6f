#pragma once
// Where the layers of a draw list lie in the picture: each the box of the
// pixels its shapes cover (its inner layers' boxes included), widened by
// how far its filters reach, within the picture.
#include <cstddef>
#include <vector>

#include "player/render/draw_list.h"

// The layers of one frame together hold at most this many pixels; a layer
// beyond is drawn straight onto what lies under it, without its filters
// and blend mode.
constexpr long long MaxLayerPixels = 32ll << 20;

// Layers open inside one another beyond this many are drawn straight.
constexpr size_t MaxOpenLayers = 32;

struct sPixelBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // X1 and Y1 not included
    bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    int Width() const { return X1 - X0; }
    int Height() const { return Y1 - Y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(Width()) * Height(); }
};

// The picture pixels a movie pixel spans under stage.
double FilterScale(const sAffine& stage);

// For each item of list: at a BeginLayer the box its layer gets (empty:
// drawn straight, being empty or beyond the budgets); empty elsewhere.
// The first count items are looked at.
std::vector<sPixelBox> LayerBoxes(const tDrawList& list, size_t count, const sAffine& stage, int width,
                                  int height);
