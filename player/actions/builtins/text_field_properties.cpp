// The properties of text fields as scripts read and write them: their
// text, settings and colours and the measures of their text, which
// TextField.prototype declares as properties read and written through the
// field "this" holds; and where they stand (_x, _y, _width, _name, …),
// which every field answers to itself.
#include <cmath>
#include <iterator>

#include "player/actions/builtins/text_field_object.h"
#include "player/actions/clip_paths.h"
#include "player/actions/clip_properties.h"
#include "player/actions/conversions.h"
#include "player/swf/swf_movie.h"
#include "player/text/text_field.h"
#include "player/text/text_layout.h"
#include "player/timeline/movie_clip.h"

namespace {

using tGetter = cValue (*)(cTextField& field, int version);
// Setters convert what they are given as the running script does. Most of
// them read it as a number first, so that its valueOf runs before its
// toString, as the reference's do.
using tSetter = void (*)(cTextField& field, const cValue& value, const cConverter& convert);

struct sFieldProperty {
    const char* Name;
    tGetter Get;
    tSetter Set;  // null: read only
};

uint32_t ColorValue(const cValue& value, const cConverter& convert)
{
    return convert.Uint32(value) & 0xFFFFFF;
}

const char* const AutoSizeNames[] = {"none", "left", "center", "right"};

eAutoSize AutoSizeOf(const cValue& value, const cConverter& convert)
{
    if (value.Is(eValueKind::Boolean))
        return value.AsBoolean() ? eAutoSize::Left : eAutoSize::None;
    convert.Number(value);
    std::string name = convert.Text(value);
    for (int size = 1; size < 4; ++size) {
        if (SameName(name, AutoSizeNames[size], 6))
            return static_cast<eAutoSize>(size);
    }
    return eAutoSize::None;
}

// The colour of the text: that of its first character, or of new text.
uint32_t TextColor(cTextField& field)
{
    sTextFormat format = field.Content.Length() > 0 ? field.Content.FormatOver(0, 0) : field.NewTextFormat;
    return format.Color.value_or(0);
}

void SetTextColor(cTextField& field, uint32_t color)
{
    sTextFormat change;
    change.Color = color;
    field.Content.SetFormat(0, field.Content.Length(), change);
    field.NewTextFormat.Color = color;
}

cValue Text(const std::string& text)
{
    return cValue::String(text);
}

cValue Number(double number)
{
    return cValue::Number(number);
}

cValue Boolean(bool value)
{
    return cValue::Boolean(value);
}

const char* const GridFitNames[] = {"none", "pixel", "subpixel"};

// The lines of the field's text as it shows them.
sTextLayout LinesOf(cTextField& field)
{
    field.PlainText();
    return LayOutText(field.Content, {field.WrapWidth(), field.Password},
                      [&field](const sTextFormat& format) { return field.EmbeddedFont(format); });
}

// The room for text inside the field's box, in pixels, across or down.
double Room(cTextField& field, bool across)
{
    const sTwipsRect& box = field.Box();
    double extent = (across ? box.XMax - box.XMin : box.YMax - box.YMin) / TwipsPerPixel;
    return extent - 2 * TextFieldGutter;
}

// The last line scroll reaches: the first of the last lines that fill the box.
double MaxScroll(cTextField& field)
{
    sTextLayout layout = LinesOf(field);
    if (layout.Lines.empty())
        return 1;
    double bottom = layout.Lines.back().Top + layout.Lines.back().Height;
    size_t first = 0;
    while (first + 1 < layout.Lines.size() && bottom - layout.Lines[first].Top > Room(field, false))
        ++first;
    return static_cast<double>(first + 1);
}

// The farthest hscroll goes: how much the widest line passes the box.
double MaxHScroll(cTextField& field)
{
    if (field.WordWrap)
        return 0;
    return std::fmax(0, std::floor(LinesOf(field).Extent().Width - Room(field, true)));
}

// The filters scripts gave the field; an empty array for none.
cValue FiltersOf(cTextField& field)
{
    cMovieClip* parent = field.ParentClip();
    if (!field.Filters.Is(eValueKind::Undefined) || parent == nullptr)
        return field.Filters;
    return cValue::Object(std::make_shared<cObject>(eObjectKind::Array, parent->Shared().ArrayPrototype));
}

// The settings that are plain switches.
struct sFieldFlag {
    const char* Name;
    bool cTextField::*Member;
};

const sFieldFlag FieldFlags[] = {
    {"html", &cTextField::Html},           {"multiline", &cTextField::Multiline},
    {"wordWrap", &cTextField::WordWrap},   {"password", &cTextField::Password},
    {"selectable", &cTextField::Selectable}, {"border", &cTextField::Border},
    {"background", &cTextField::Background}, {"embedFonts", &cTextField::EmbedFonts},
    {"condenseWhite", &cTextField::CondenseWhite}, {"mouseWheelEnabled", &cTextField::MouseWheelEnabled},
};

const sFieldProperty FieldProperties[] = {
    {"text", [](cTextField& field, int) { return Text(field.PlainText()); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { field.SetPlainText(convert.Text(value)); }},
    {"htmlText", [](cTextField& field, int) { return Text(field.HtmlText()); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { field.SetHtmlText(convert.Text(value)); }},
    {"textColor", [](cTextField& field, int) { return Number(TextColor(field)); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { SetTextColor(field, ColorValue(value, convert)); }},
    {"backgroundColor", [](cTextField& field, int) { return Number(field.BackgroundColor); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { field.BackgroundColor = ColorValue(value, convert); }},
    {"borderColor", [](cTextField& field, int) { return Number(field.BorderColor); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { field.BorderColor = ColorValue(value, convert); }},
    {"autoSize",
     [](cTextField& field, int) { return Text(AutoSizeNames[static_cast<int>(field.AutoSize)]); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { field.AutoSize = AutoSizeOf(value, convert); }},
    {"type", [](cTextField& field, int) { return Text(field.Editable ? "input" : "dynamic"); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         convert.Number(value);
         std::string type = convert.Text(value);
         if (SameName(type, "input", 6) || SameName(type, "dynamic", 6))
             field.Editable = SameName(type, "input", 6);
     }},
    // Any 32-bit number, read back as set; 0 reads as null. The value is
    // read as a number twice (its valueOf runs twice).
    {"maxChars", [](cTextField& field, int) { return field.MaxChars != 0 ? Number(field.MaxChars) : cValue::Null(); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         convert.Number(value);
         field.MaxChars = convert.Int32(value);
     }},
    {"restrict", [](cTextField& field, int) { return field.HasRestrict ? Text(field.Restrict) : cValue::Null(); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         // Empty text leaves a field without restrict as it is.
         bool none = value.Is(eValueKind::Undefined) || value.Is(eValueKind::Null);
         convert.Number(value);
         field.Restrict = none ? "" : convert.Text(value);
         field.HasRestrict = !none && (field.HasRestrict || !field.Restrict.empty());
     }},
    {"variable", [](cTextField& field, int) { return field.Variable.empty() ? cValue::Null() : Text(field.Variable); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         bool none = value.Is(eValueKind::Undefined) || value.Is(eValueKind::Null);
         convert.Number(value);
         field.BindVariable(none ? "" : convert.Text(value));
     }},
    {"length", [](cTextField& field, int) {
         field.PlainText();
         return Number(static_cast<double>(field.Content.Length()));
     }, nullptr},
    {"textWidth", [](cTextField& field, int) { return Number(WholePixels(field.Extent().Width)); }, nullptr},
    {"textHeight", [](cTextField& field, int) { return Number(WholePixels(field.Extent().Height)); }, nullptr},
    // Scrolling stops at the last line and offset there are.
    {"scroll", [](cTextField& field, int) { return Number(field.Scroll); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         double line = convert.Integer(value);
         field.Scroll = line >= 1 ? static_cast<int>(std::fmin(line, MaxScroll(field))) : 1;
     }},
    {"maxscroll", [](cTextField& field, int) { return Number(MaxScroll(field)); }, nullptr},
    {"bottomScroll", [](cTextField&, int) { return Number(1); }, nullptr},
    {"hscroll", [](cTextField& field, int) { return Number(field.HScroll); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         double offset = convert.Integer(value);
         field.HScroll = offset > 0 ? static_cast<int>(std::fmin(offset, MaxHScroll(field))) : 0;
     }},
    {"maxhscroll", [](cTextField& field, int) { return Number(MaxHScroll(field)); }, nullptr},
    {"antiAliasType", [](cTextField& field, int) { return Text(field.AdvancedAntiAlias ? "advanced" : "normal"); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         std::string type = convert.Text(value);
         if (type == "normal" || type == "advanced")
             field.AdvancedAntiAlias = type == "advanced";
     }},
    {"gridFitType", [](cTextField& field, int) { return Text(GridFitNames[field.GridFit]); },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         std::string type = convert.Text(value);
         for (int fit = 0; fit < 3; ++fit) {
             if (type == GridFitNames[fit])
                 field.GridFit = fit;
         }
     }},
    {"sharpness", [](cTextField& field, int) { return Number(field.Sharpness); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { field.Sharpness = convert.Number(value); }},
    {"thickness", [](cTextField& field, int) { return Number(field.Thickness); },
     [](cTextField& field, const cValue& value, const cConverter& convert) { field.Thickness = convert.Number(value); }},
    {"tabIndex", [](cTextField& field, int) { return field.TabIndex; },
     [](cTextField& field, const cValue& value, const cConverter&) { field.TabIndex = value; }},
    {"filters", [](cTextField& field, int) { return FiltersOf(field); },
     [](cTextField& field, const cValue& value, const cConverter&) { field.Filters = value; }},
    // Objects other than clips and fields; anything else unsets it.
    {"styleSheet", [](cTextField& field, int) { return field.StyleSheet; },
     [](cTextField& field, const cValue& value, const cConverter& convert) {
         convert.Number(value);
         bool sheet = value.Is(eValueKind::Object) && value.AsObject()->Clip == nullptr && TextFieldOf(value) == nullptr;
         field.StyleSheet = sheet ? value : cValue();
     }},
};

// The order TextField.prototype declares its properties in.
const char* const DeclaredProperties[] = {
    "gridFitType", "antiAliasType", "thickness", "sharpness", "filters",       "scroll",   "maxscroll",
    "borderColor", "backgroundColor", "textColor", "tabIndex", "autoSize",    "text",     "type",
    "htmlText",    "variable",       "hscroll",   "maxhscroll", "maxChars",   "embedFonts", "html",
    "border",      "background",     "wordWrap",  "password",  "multiline",   "selectable", "length",
    "bottomScroll", "textWidth",     "textHeight", "restrict", "condenseWhite", "mouseWheelEnabled", "styleSheet",
};

// A property of the field "this" holds; undefined, and writes ignored,
// for other objects.
sMember FieldProperty(const char* name, tGetter get, tSetter set)
{
    tNativeFunction setter = nullptr;
    if (set != nullptr) {
        setter = [set](sNativeCall& call) {
            if (cTextField* field = TextFieldOf(call.This))
                set(*field, call.Argument(0), call.Convert());
            return cValue();
        };
    }
    return Member::Property(name, 0, [get](sNativeCall& call) {
        cTextField* field = TextFieldOf(call.This);
        return field != nullptr ? get(*field, call.Version) : cValue();
    }, std::move(setter));
}

sMember FlagProperty(const char* name, bool cTextField::*member)
{
    return Member::Property(name, 0, [member](sNativeCall& call) {
        cTextField* field = TextFieldOf(call.This);
        return field != nullptr ? Boolean(field->*member) : cValue();
    }, [member](sNativeCall& call) {
        // The value is read as a number first (its valueOf runs), then taken as a switch.
        cConverter convert = call.Convert();
        convert.Number(call.Argument(0));
        if (cTextField* field = TextFieldOf(call.This))
            field->*member = convert.Boolean(call.Argument(0));
        return cValue();
    });
}

// The field's size in pixels along one axis, as its placement scales it.
double Size(cTextField& field, bool width)
{
    const sTwipsRect& box = field.Box();
    double extent = (width ? box.XMax - box.XMin : box.YMax - box.YMin) / TwipsPerPixel;
    const sDisplayObject* placement = field.Placement();
    if (placement == nullptr)
        return extent;
    const sMatrix& m = placement->Matrix;
    double scale = width ? std::hypot(m.ScaleX, m.Skew0) : std::hypot(m.ScaleY, m.Skew1);
    return extent * scale;
}

void SetSize(cTextField& field, bool width, double pixels)
{
    if (!std::isfinite(pixels) || pixels < 0 || pixels > 1e7)
        return;
    int32_t twips = static_cast<int32_t>(pixels * TwipsPerPixel);
    if (width)
        field.Bounds.XMax = field.Bounds.XMin + twips;
    else
        field.Bounds.YMax = field.Bounds.YMin + twips;
}

// The corner of the field's box along _x or _y, in twips.
int32_t BoxOrigin(cTextField& field, int property)
{
    const sTwipsRect& box = field.Box();
    return property == ClipProperty::X ? box.XMin : box.YMin;
}

bool DisplayProperty(cTextField& field, int property, int version, cValue& value)
{
    switch (property) {
    case ClipProperty::Width:
    case ClipProperty::Height:
        value = Number(Size(field, property == ClipProperty::Width));
        return true;
    case ClipProperty::Name:
        value = Text(field.Name);
        return true;
    case ClipProperty::Target: {
        cMovieClip* parent = field.ParentClip();
        std::string path = parent != nullptr ? TargetPath(*parent) : "";
        value = Text((path == "/" ? "" : path) + "/" + field.Name);
        return true;
    }
    case ClipProperty::CurrentFrame:
    case ClipProperty::TotalFrames:
    case ClipProperty::FramesLoaded:
        value = cValue();
        return true;
    case ClipProperty::X:
    case ClipProperty::Y:
        // The field's box starts where its bounds start.
        value = Number(GetPlacementProperty(field.Placement(), property, version).AsNumber() +
                       BoxOrigin(field, property) / TwipsPerPixel);
        return true;
    default:
        value = GetPlacementProperty(field.Placement(), property, version);
        return true;
    }
}

// The properties of version 8: TextField.prototype holds undefined for
// them (read-only from version 8 on), and from version 8 on each field
// answers them itself.
bool OfVersion8(const std::string& name)
{
    for (const char* later : {"filters", "sharpness", "thickness", "antiAliasType", "gridFitType"}) {
        if (name == later)
            return true;
    }
    return false;
}

// The property of version 8 named name, or null.
const sFieldProperty* LaterProperty(const std::string& name, int version)
{
    for (const sFieldProperty& entry : FieldProperties) {
        if (OfVersion8(entry.Name) && SameName(name, entry.Name, version))
            return &entry;
    }
    return nullptr;
}

}  // namespace

cValue ListenToItself(const tObjectRef& field, const tObjectRef& arrayPrototype, int version)
{
    auto listeners = std::make_shared<cObject>(eObjectKind::Array, arrayPrototype);
    listeners->SetElement(0, cValue::Object(field));
    cValue value = cValue::Object(listeners);
    field->Define("_listeners", value, Member::HiddenPermanent, version);
    return value;
}

tMembers TextFieldProperties(int version)
{
    tMembers members;
    for (const char* name : DeclaredProperties) {
        if (OfVersion8(name)) {
            members.push_back(Member::Value(name, version >= 8 ? Member::Constant : 0, cValue()));
            continue;
        }
        for (const sFieldFlag& flag : FieldFlags) {
            if (std::string(flag.Name) == name)
                members.push_back(FlagProperty(name, flag.Member));
        }
        for (const sFieldProperty& entry : FieldProperties) {
            if (std::string(entry.Name) == name)
                members.push_back(FieldProperty(name, entry.Get, entry.Set));
        }
    }
    return members;
}

bool cTextField::Get(const std::string& name, int version, cValue& value)
{
    int property = ClipPropertyNamed(name);
    if (property >= 0)
        return DisplayProperty(*this, property, version, value);
    if (SameName(name, "_parent", version)) {
        value = Parent != nullptr ? ClipValue(Parent) : cValue();
        return true;
    }
    if (SameName(name, "_listeners", version)) {
        sDisplayObject* placement = Placement();
        if (placement != nullptr)
            value = ListenToItself(placement->TextField, Parent->Shared().ArrayPrototype, version);
        return placement != nullptr;
    }
    const sFieldProperty* later = version >= 8 ? LaterProperty(name, version) : nullptr;
    if (later != nullptr)
        value = later->Get(*this, version);
    return later != nullptr;
}

bool cTextField::Set(const std::string& name, const cValue& value, int version)
{
    int property = ClipPropertyNamed(name);
    if (property == ClipProperty::Width || property == ClipProperty::Height) {
        SetSize(*this, property == ClipProperty::Width, ToNumber(value, version));
        return true;
    }
    if (property == ClipProperty::Name) {
        Name = ToString(value, version);
        if (sDisplayObject* placement = Placement())
            placement->Name = Name;
        return true;
    }
    if (property == ClipProperty::X || property == ClipProperty::Y) {
        double pixels = ToNumber(value, version) - BoxOrigin(*this, property) / TwipsPerPixel;
        if (sDisplayObject* placement = Placement())
            SetPlacementProperty(*placement, property, Number(pixels), version);
        return true;
    }
    if (property >= 0) {
        if (sDisplayObject* placement = Placement())
            SetPlacementProperty(*placement, property, value, version);
        return true;
    }
    const sFieldProperty* later = version >= 8 ? LaterProperty(name, version) : nullptr;
    if (later != nullptr && later->Set != nullptr)
        later->Set(*this, value, cConverter(version));
    return later != nullptr;
}
