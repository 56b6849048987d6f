// Writes small generated seeds for shape_fuzz into the folder given on the
// command line: a byte choosing the tag (0 to 3 DefineShape 1 to 4, 4 and
// 5 DefineMorphShape 1 and 2, 6 to 8 DefineFont 1 to 3, 9 and 10
// DefineText 1 and 2), then the tag's data.
#include <cstdio>
#include <fstream>
#include <string>

#include "movie_writer/shape_writer.h"
#include "movie_writer/text_writer.h"

namespace {

// The tag is a char so that it goes out as one raw byte, not as digits. shape_fuzz takes that byte
// modulo 11 as an index into its table of tag codes and reads the rest as the tag's data.
void Write(const std::string& folder, const std::string& name, char tag, const std::string& body)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << tag << body;
}

// Two fills touching along a curve, a hole, a line, and new styles from
// version 2 on; gradients and bitmaps from version 3 on.
cShapeBuilder Drawing(int version)
{
    cShapeBuilder builder(version);
    uint32_t red = builder.SolidFill(0xFFFF0000), line = builder.Line(20, 0xFF000000);
    // Versions 1 and 2 keep this value, so both sides of the shared curve then use the same fill.
    // From version 3 on, the bitmap fill replaces it.
    uint32_t blue = red;
    if (version >= 3) {
        sTestFill gradient;
        gradient.Type = 0x12;
        gradient.Stops = {{0, 0xFFFFFFFF}, {255, 0x00000000}};
        builder.Fill(gradient);
        sTestFill bitmap;
        bitmap.Type = 0x41;
        blue = builder.Fill(bitmap);
    }
    // This curve is the edge shared by both fills, so each takes one side of it. The three lines
    // that follow close the red area, and the higher curve after them, with its control point at y
    // -100, closes the other fill over the same end points.
    builder.Style(blue, red, line).MoveTo(0, 0).CurveTo(50, -50, 100, 0);
    builder.Style(0, red, line).LineTo(100, 100).LineTo(0, 100).LineTo(0, 0);
    builder.Style(0, blue, 0).MoveTo(0, 0).CurveTo(50, -100, 100, 0);
    // The triangle runs the same way round as the outer edge, so red moves to the other fill slot
    // to lie outside it. That leaves a hole in the red area.
    builder.Style(red, 0, 0).MoveTo(30, 30).LineTo(60, 30).LineTo(60, 60).LineTo(30, 30);
    if (version >= 2) {
        // New style tables replace the earlier ones in the SWF format, so the indexes held in red,
        // blue and line no longer apply. The rectangle therefore makes its own fill and line.
        builder.NewStyles();
        builder.Rectangle(200, 0, 50, 50, builder.SolidFill(0x8000FF00), builder.Line(40, 0xFF0000FF));
    }
    return builder;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: shape_seeds FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    // The tag byte is one less than the version, so DefineShape4 is written as 3.
    for (int version = 1; version <= 4; ++version)
        Write(folder, "shape" + std::to_string(version), static_cast<char>(version - 1),
              Drawing(version).Body(1, 0, 300, -100, 100));
    for (int version : {3, 4}) {
        cShapeBuilder start(version), end(version);
        uint32_t fill = start.SolidFill(0xFFFF0000), line = start.Line(20, 0xFF000000);
        // The end shape gets one fill and one line in the same order as the start shape. The
        // indexes returned by start can then be used for end as well.
        end.SolidFill(0xFF0000FF);
        end.Line(60, 0xFFFFFFFF);
        start.Rectangle(0, 0, 100, 100, fill, line);
        start.Style(0, 0, line).MoveTo(0, 0).LineTo(100, 100);
        end.Rectangle(50, 50, 200, 200, fill, line);
        // This curve pairs with the straight line of the start shape. A morph matches edges in
        // order, so both shapes need a rectangle followed by one more edge from (0, 0) to (100,
        // 100).
        end.MoveTo(0, 0).CurveTo(20, 80, 100, 100);
        Write(folder, "morph" + std::to_string(version), static_cast<char>(version == 4 ? 5 : 4),
              start.MorphBody(2, end, 0, 300, 0, 300));
    }
    cShapeBuilder square, bowl;
    // Glyphs carry no style tables, so fill 1 just means filled. The y axis points down, so
    // starting at -512 puts the square above the baseline.
    square.Rectangle(0, -512, 512, 512, 1);
    bowl.Style(0, 1, 0).MoveTo(0, 0);
    bowl.CurveTo(256, -700, 512, 0).LineTo(0, 0);
    Write(folder, "font1", 6, FirstFormatFontData(3, {square, bowl}));
    Write(folder, "font2", 7, FontData(3, {square, bowl}));
    Write(folder, "font3", 8, FontData(3, {bowl}));
    std::vector<sTestTextRecord> records(2);
    records[0] = StyledRecord(3, 240, 0xFF102030, 10, 300, {{0, 200}, {1, 220}});
    // The second record sets only a new height and one glyph, with a negative advance, and none of
    // the styling given to the first.
    records[1].Y = 600;
    records[1].Glyphs = {{1, -50}};
    Write(folder, "text1", 9, TextData(4, 0, 0, records));
    Write(folder, "text2", 10, TextData(4, 30, 40, records, true, 3, 11));
    return 0;
}
