#include "tests/player_render/text_movies.h"

#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/block_glyphs.h"
#include "movie_writer/button_writer.h"
#include "movie_writer/text_writer.h"
#include "player/swf/button.h"
#include "tests/player_render/test_movies.h"

namespace {

constexpr uint16_t BlockFontId = 1;
// A field of text in the box (left, top) to (right, bottom) in pixels.
sTestEditText FieldIn(uint16_t id, int left, int top, int right, int bottom, const std::string& text)
{
    sTestEditText field;
    field.Id = id;
    field.Left = left * 20;
    field.Top = top * 20;
    field.Right = right * 20;
    field.Bottom = bottom * 20;
    field.HasText = true;
    field.Text = text;
    return field;
}

// A read-only field in the block font at 10 pixels, black.
sTestEditText BlockField(uint16_t id, int left, int top, int right, int bottom, const std::string& text)
{
    sTestEditText field = FieldIn(id, left, top, right, bottom, text);
    field.Font = BlockFontId;
    field.Height = 200;
    field.Color = 0xFF000000;
    field.UseOutlines = true;
    field.ReadOnly = true;
    return field;
}

// Places each field at its own depth, named f<id>.
std::string PlaceFields(const std::vector<sTestEditText>& fields)
{
    std::string tags;
    for (const sTestEditText& field : fields) {
        sTestPlacement place;
        place.Depth = field.Id;
        place.CharacterId = field.Id;
        place.Matrix = At(0, 0);
        place.Name = "f" + std::to_string(field.Id);
        tags += DefineEditText(field) + FullPlaceObject(place);
    }
    return tags;
}

}  // namespace

std::string FieldAlignments()
{
    std::vector<sTestEditText> fields;
    const char* texts[] = {"LEFT", "RIGHT", "CENTER"};
    for (uint8_t align = 0; align < 3; ++align) {
        sTestEditText field = BlockField(static_cast<uint16_t>(2 + align), 10, 8 + 20 * align, 150, 24 + 20 * align,
                                         texts[align]);
        field.HasLayout = true;
        field.Align = align;
        field.Border = true;
        fields.push_back(field);
    }
    sTestEditText margins = BlockField(5, 10, 68, 150, 84, "MARGINS");
    margins.HasLayout = true;
    margins.LeftMargin = 400;
    margins.RightMargin = 400;
    margins.Align = 1;
    margins.Border = true;
    fields.push_back(margins);
    sTestEditText wrapped = BlockField(6, 10, 88, 90, 116, "WRAP THESE WORDS");
    wrapped.WordWrap = true;
    wrapped.Multiline = true;
    wrapped.Border = true;
    fields.push_back(wrapped);
    return StageMovie(BlockGlyphs::FontTag(BlockFontId, "Block") + PlaceFields(fields) + ShowFrame());
}

std::string FieldStyles()
{
    sTestEditText html = BlockField(2, 6, 6, 154, 60,
                                    "<p align=\"center\"><font color=\"#C02020\">RED</font> <u>UNDER</u></p>"
                                    "<p><font size=\"16\">BIG</font> <b>BOLD</b><br>NEXT LINE</p>");
    html.Html = true;
    html.Multiline = true;
    html.Border = true;
    sTestEditText scrolled = BlockField(3, 6, 64, 76, 92, "ONE\rTWO\rTHREE\rFOUR");
    scrolled.Multiline = true;
    scrolled.Border = true;
    sTestEditText password = BlockField(4, 84, 64, 154, 80, "SECRET");
    password.Password = true;
    password.Border = true;
    sTestEditText colored = BlockField(5, 84, 86, 154, 114, "SHOWN");
    colored.Variable = "shown";
    colored.Color = 0xFF2040C0;
    std::string script = SetMember(GetVar("f3"), "scroll", PushInt(2)) +
                         SetMember(GetVar("f5"), "background", PushBoolean(true)) +
                         SetMember(GetVar("f5"), "backgroundColor", PushInt(0xFFE080)) +
                         SetMember(GetVar("f5"), "border", PushBoolean(true)) +
                         SetMember(GetVar("f5"), "borderColor", PushInt(0xC02020)) +
                         SetVar("shown", PushString("SET BY SCRIPT"));
    return StageMovie(BlockGlyphs::FontTag(BlockFontId, "Block") + PlaceFields({html, scrolled, password, colored}) + DoAction(script) +
                      ShowFrame());
}

std::string DeviceFontFields()
{
    std::vector<sTestEditText> fields;
    const char* fonts[] = {"_sans", "_serif", "_typewriter"};
    std::string script;
    for (int i = 0; i < 3; ++i) {
        sTestEditText field = FieldIn(static_cast<uint16_t>(2 + i), 10, 10 + 25 * i, 150, 32 + 25 * i, "Hello, 12:34");
        field.Border = true;
        fields.push_back(field);
        script += CallMethod(GetVar("f" + std::to_string(2 + i)), "setTextFormat",
                             {NewObject("TextFormat", {PushString(fonts[i]), PushInt(16)})}) + Op(0x17);
    }
    sTestEditText wrapped = FieldIn(5, 10, 85, 150, 115, "");
    wrapped.WordWrap = true;
    wrapped.Multiline = true;
    wrapped.Html = true;
    wrapped.Text = "<p align=\"right\"><font face=\"_sans\" size=\"11\">Right, <b>bold</b>, <i>italic</i> and "
                   "<u>underlined</u> words wrap.</font></p>";
    fields.push_back(wrapped);
    return StageMovie(PlaceFields(fields) + DoAction(script) + ShowFrame());
}

std::string ButtonStates()
{
    cShapeBuilder square, ring;
    square.Rectangle(1200, 800, 800, 800, square.SolidFill(0xFF3060D0), square.Line(40, 0xFF102040));
    ring.Rectangle(1100, 700, 1000, 1000, 0, ring.Line(60, 0xFFF0A020));
    ring.Rectangle(1200, 800, 800, 800, ring.SolidFill(0xFF80A8F0), ring.Line(40, 0xFF102040));
    sTestEditText label = BlockField(4, 64, 54, 96, 70, "GO");
    label.HasLayout = true;
    label.Align = 2;
    label.Color = 0xFFFFFFFF;
    label.NoSelect = true;
    sTestColorTransform dark;
    for (int channel = 0; channel < 3; ++channel)
        dark.Multiply[channel] = 128;
    std::vector<sTestButtonRecord> records = {
        {ButtonState::Up | ButtonState::HitTest, 2, 1, {}, {}},
        {ButtonState::Over, 3, 1, {}, {}},
        {ButtonState::Down, 2, 1, sTestMatrix::Rotation(0, 1, 40, 40), dark},
        {ButtonState::Up | ButtonState::Over | ButtonState::Down, 4, 2, {}, {}}};
    return StageMovie(BlockGlyphs::FontTag(BlockFontId, "Block") + square.Tag(2, 1180, 2020, 780, 1620) +
                      ring.Tag(3, 1070, 2130, 670, 1730) + DefineEditText(label) + DefineButton2(5, records, {}) +
                      Place(1, 5, At(0, 0)) + ShowFrame());
}

std::string FocusedField()
{
    sTestEditText field = BlockField(2, 10, 40, 150, 60, "");
    field.ReadOnly = false;
    field.HasText = false;
    field.Border = true;
    field.Variable = "typed";
    std::string script = SetVar("typed", PushString("EDIT ME")) +
                         Discard(CallMethod(GetVar("Selection"), "setFocus", {GetVar("f2")})) +
                         Discard(CallMethod(GetVar("Selection"), "setSelection", {PushInt(5), PushInt(7)}));
    return StageMovie(BlockGlyphs::FontTag(BlockFontId, "Block") + PlaceFields({field}) + DoAction(script) +
                      ShowFrame());
}
