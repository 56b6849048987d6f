#pragma once
// Text fields made ready to draw: the box (background and border), the
// glyphs of the lines the field shows (from its scroll position on, each
// aligned in its paragraph), underlines, and the selection and caret of a
// focused field. Glyphs come from the movie's
// embedded fonts when the field uses them, else from the system's fonts
// through a device font source. A field is laid out again only when what
// it shows changed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "player/render/drawn_shape.h"
#include "player/text/device_fonts.h"
#include "player/text/text_field.h"

struct sDrawnField {
    const sDrawnShape* Box = nullptr;  // background and border; null when neither shows
    // The box filled: when the text passes the box, what follows shows only inside it.
    const sDrawnShape* Clip = nullptr;
    // The selection's highlight, the glyphs, then underlines and the caret
    // (those two shapes untinted).
    std::vector<sDrawnGlyph> Glyphs;
    // Whether the glyphs are of the system's fonts rather than the movie's.
    bool DeviceFonts = false;
};

// Glyphs beyond this many in one field are left out.
constexpr size_t MaxFieldGlyphs = size_t{1} << 14;

// The drawn glyphs of an embedded font, or null when it has none.
using tEmbeddedGlyphs = std::function<std::shared_ptr<const sDrawnFont>(const sFontInfo& font)>;

class cTextFieldShapes {
public:
    explicit cTextFieldShapes(tEmbeddedGlyphs embedded) : Embedded(std::move(embedded)) {}

    // Where fields without embedded fonts take their glyphs from; without
    // a source their text is not drawn.
    void UseDeviceFonts(std::shared_ptr<cDeviceFonts> fonts) { DeviceFonts = std::move(fonts); }

    // What field shows now, laid out. It stays in place until two more
    // frames have begun.
    const sDrawnField& Find(cTextField& field);

    // Begins the next frame: lets go of fields and device glyphs not drawn
    // in the frame before.
    void NewFrame();

private:
    // What a field's drawing holds: its shapes and the fonts and device
    // glyphs its glyphs are of.
    struct sFieldShapes {
        std::unique_ptr<sDrawnShape> Box, Clip, Highlight, Marks;
        std::vector<std::pair<const sFontInfo*, std::shared_ptr<const sDrawnFont>>> Fonts;
        std::vector<std::shared_ptr<const sDrawnShape>> DeviceGlyphs;
    };
    struct sKeptField {
        sTextFieldLook Look;
        sDrawnField Drawn;
        sFieldShapes Shapes;
        uint64_t LastFrame = 0;
    };
    struct sDeviceGlyph {
        std::shared_ptr<const sDrawnShape> Shape;  // null when the system has no such glyph
        uint64_t LastFrame = 0;
    };
    using tDeviceGlyphKey = std::tuple<std::string, bool, bool, char32_t>;

    void LayOut(cTextField& field, sKeptField& kept);
    // The glyph of c in format's font and the size of its em square; null
    // when the font has none. shapes keeps what it is of.
    const sDrawnShape* Glyph(cTextField& field, const sTextFormat& format, char32_t c, sFieldShapes& shapes,
                             double& em);
    // The glyph of c in format's device font, made once.
    std::shared_ptr<const sDrawnShape> DeviceGlyph(const sTextFormat& format, char32_t c);

    tEmbeddedGlyphs Embedded;
    std::shared_ptr<cDeviceFonts> DeviceFonts;
    std::map<const cTextField*, sKeptField> Fields;
    std::map<tDeviceGlyphKey, sDeviceGlyph> DeviceGlyphs;
    // The shapes of fields laid out anew, kept while the frame before may
    // still name them, by the frame they were replaced in.
    std::vector<std::pair<uint64_t, sFieldShapes>> Replaced;
    uint64_t Frame = 0;
};
