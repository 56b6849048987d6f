#pragma once
// How much of a frame's draw list is drawn: the rasterizer's work grows
// with the length of the edges it draws, counted in pixels along them (a
// line's outline on both sides, with its width). In drawing order, each
// style layer of each shape is drawn when its work fits in what is left of
// the frame's budget; a layer that does not fit is left out, and the
// layers and shapes after it are still drawn as far as the budget goes.
// Weighing the layers left out costs time too: once that has come to twice
// the budget and the work of two edges across the picture, the item being
// weighed and those after it are left out.
#include <cstddef>
#include <vector>

#include "player/render/draw_list.h"

class cDrawnParts {
public:
    // The items at the head of the list that are looked at; those after
    // are left out.
    size_t Items() const { return FirstLayers.size(); }
    // Whether layer of the shape of item (below Items) is drawn.
    bool Drawn(size_t item, size_t layer) const
    {
        size_t first = FirstLayers[item];
        return first != None && Layers[first + layer];
    }

    // Adds the next item: its layers are weighed (then Weigh follows for
    // each) or not (none is drawn).
    void Add(bool weighed)
    {
        FirstLayers.push_back(weighed ? Layers.size() : None);
    }
    void Weigh(bool drawn) { Layers.push_back(drawn); }
    // Leaves out the item added last.
    void DropLast();

private:
    static constexpr size_t None = static_cast<size_t>(-1);
    std::vector<size_t> FirstLayers;  // by item: where its layers begin in Layers, or None
    std::vector<bool> Layers;
};

// What of list is drawn into a picture of width × height pixels through
// stage within maxWork. Masks weigh their fills alone.
cDrawnParts PartsWithinBudget(const tDrawList& list, const sAffine& stage, int width, int height, double maxWork);
