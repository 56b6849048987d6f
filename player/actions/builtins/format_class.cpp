#include "player/actions/builtins/format_class.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "player/actions/builtins/deferred_members.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/characters.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/actions/host_object.h"
#include "player/text/text_metrics.h"

namespace {

enum class eAttributeKind { Text, Integer, Margin, Color, Switch, Align, Number, TabStops, Display };

struct sAttribute {
    const char* Name;
    eAttributeKind Kind;
    int FromVersion = 0;  // movies of earlier versions know no such attribute
};

// In the order of the constructor's parameters, then the others.
const sAttribute Attributes[] = {
    {"font", eAttributeKind::Text},          {"size", eAttributeKind::Integer},
    {"color", eAttributeKind::Color},        {"bold", eAttributeKind::Switch},
    {"italic", eAttributeKind::Switch},      {"underline", eAttributeKind::Switch},
    {"url", eAttributeKind::Text},           {"target", eAttributeKind::Text},
    {"align", eAttributeKind::Align},        {"leftMargin", eAttributeKind::Margin},
    {"rightMargin", eAttributeKind::Margin}, {"indent", eAttributeKind::Integer},
    {"leading", eAttributeKind::Integer},    {"blockIndent", eAttributeKind::Integer},
    {"tabStops", eAttributeKind::TabStops},  {"bullet", eAttributeKind::Switch},
    {"kerning", eAttributeKind::Switch, 8},  {"letterSpacing", eAttributeKind::Number, 8},
    {"display", eAttributeKind::Display},
};
constexpr size_t ConstructorParameters = 13;
constexpr size_t MaxTabStops = 1024;

// A number rounded half to even into 32 bits; what does not fit makes -2^31.
double RoundedInteger(double number)
{
    double rounded = std::nearbyint(number);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return -2147483648.0;
    return rounded;
}

bool IsUnset(const cValue& value)
{
    return value.Is(eValueKind::Undefined) || value.Is(eValueKind::Null);
}

// The value an attribute keeps when value is written to it; false when the
// attribute stays as it was.
bool Coerced(const sAttribute& attribute, const cValue& value, const cConverter& convert, cValue& kept)
{
    if (attribute.Kind == eAttributeKind::Display) {
        // Names other than these make "block", undefined and null too.
        std::string display = IsUnset(value) ? std::string() : convert.Text(value);
        kept = cValue::String(display == "inline" || display == "none" ? display : "block");
        return true;
    }
    if (IsUnset(value)) {
        kept = cValue::Null();
        return true;
    }
    switch (attribute.Kind) {
    case eAttributeKind::Text:
        kept = cValue::String(convert.Text(value));
        return true;
    case eAttributeKind::Integer:
        kept = cValue::Number(RoundedInteger(convert.Number(value)));
        return true;
    case eAttributeKind::Margin: {
        // Negative margins make 0; too large ones wrap as sizes do.
        double number = convert.Number(value);
        kept = cValue::Number(number > 0 ? RoundedInteger(number) : 0);
        return true;
    }
    case eAttributeKind::Color:
        kept = cValue::Number(convert.Uint32(value));
        return true;
    case eAttributeKind::Switch:
        kept = cValue::Boolean(convert.Boolean(value));
        return true;
    case eAttributeKind::Align: {
        std::optional<eTextAlign> align = AlignNamed(convert.Text(value));
        if (!align)
            return false;
        kept = cValue::String(AlignName(*align));
        return true;
    }
    case eAttributeKind::Number:
        kept = cValue::Number(convert.Number(value));
        return true;
    case eAttributeKind::TabStops:
        kept = value;
        return value.Is(eValueKind::Object);
    case eAttributeKind::Display:
        break;
    }
    return false;
}

// The attributes of a TextFormat object, each kept in its kind. Scripts
// reach them through the accessors of TextFormat's prototype.
class cTextFormatHost : public cHostObject {
public:
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    cValue Values[std::size(Attributes)];
};

// What the TextFormat class carries for the objects made outside its
// constructor: the accessors it puts on its prototype.
class cTextFormatClass : public cHostObject {
public:
    explicit cTextFormatClass(tDeferredMembers properties) : Properties(std::move(properties)) {}

    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    const tDeferredMembers Properties;
};

// The attribute's value on object: a TextFormat object's own, any other
// object's property of its name.
cValue AttributeValue(const cObject& object, const char* name, int version)
{
    if (auto* host = dynamic_cast<const cTextFormatHost*>(object.Host.get())) {
        for (size_t i = 0; i < std::size(Attributes); ++i) {
            if (std::string(Attributes[i].Name) == name)
                return host->Values[i];
        }
    }
    return object.Get(name, version);
}

// Each attribute reads from and writes to the TextFormat object "this"
// is, converting what is written as the reference does (valueOf and
// toString of objects called); on other objects it reads as undefined.
tMembers AttributeProperties()
{
    tMembers members;
    for (size_t i = 0; i < std::size(Attributes); ++i) {
        uint16_t flags = Member::HiddenPermanent | (Attributes[i].FromVersion >= 8 ? Member::From8 : 0);
        members.push_back(Member::Property(
            Attributes[i].Name, flags,
            [i](sNativeCall& call) {
                cTextFormatHost* host = HostOf<cTextFormatHost>(call.This);
                return host != nullptr ? host->Values[i] : cValue();
            },
            [i](sNativeCall& call) {
                cTextFormatHost* host = HostOf<cTextFormatHost>(call.This);
                cValue kept;
                if (host != nullptr && Coerced(Attributes[i], call.Argument(0), call.Convert(), kept))
                    host->Values[i] = kept;
                return cValue();
            }));
    }
    return members;
}

std::optional<double> NumberAttribute(const cObject& object, const char* name, int version)
{
    cValue value = AttributeValue(object, name, version);
    if (IsUnset(value))
        return std::nullopt;
    return ToNumber(value, version);
}

std::optional<bool> SwitchAttribute(const cObject& object, const char* name, int version)
{
    cValue value = AttributeValue(object, name, version);
    if (IsUnset(value))
        return std::nullopt;
    return ToBoolean(value, version);
}

std::optional<std::string> TextAttribute(const cObject& object, const char* name, int version)
{
    cValue value = AttributeValue(object, name, version);
    if (IsUnset(value))
        return std::nullopt;
    return ToString(value, version);
}

cValue NumberValue(const std::optional<double>& number)
{
    return number ? cValue::Number(*number) : cValue::Null();
}

cValue SwitchValue(const std::optional<bool>& value)
{
    return value ? cValue::Boolean(*value) : cValue::Null();
}

cValue TextValue(const std::optional<std::string>& text)
{
    return text ? cValue::String(*text) : cValue::Null();
}

// The index of the attribute named name.
size_t AttributeIndex(const char* name)
{
    size_t i = 0;
    while (i + 1 < std::size(Attributes) && std::string(Attributes[i].Name) != name)
        ++i;
    return i;
}

// The prototype the class has now, with the attributes' accessors put on
// it as making any TextFormat object does; null when it has none.
tObjectRef PrototypeWithAttributes(const tObjectRef& formatClass, int version)
{
    if (formatClass == nullptr)
        return nullptr;
    if (cTextFormatClass* formats = HostOf<cTextFormatClass>(cValue::Object(formatClass)))
        formats->Properties->PutOnClass(version);
    cValue prototype = formatClass->Get("prototype", version);
    return prototype.Is(eValueKind::Object) ? prototype.AsObject() : nullptr;
}

}  // namespace

tObjectRef MakeTextFormatObject(const sTextFormat& format, const tObjectRef& formatClass,
                                const tObjectRef& arrayPrototype, int version)
{
    auto object = std::make_shared<cObject>(eObjectKind::Object, PrototypeWithAttributes(formatClass, version));
    auto host = std::make_shared<cTextFormatHost>();
    object->Host = host;
    auto set = [&](const char* name, cValue value) { host->Values[AttributeIndex(name)] = std::move(value); };
    set("font", TextValue(format.Font));
    set("size", NumberValue(format.Size));
    set("color", format.Color ? cValue::Number(*format.Color) : cValue::Null());
    set("bold", SwitchValue(format.Bold));
    set("italic", SwitchValue(format.Italic));
    set("underline", SwitchValue(format.Underline));
    set("url", TextValue(format.Url));
    set("target", TextValue(format.Target));
    set("align", format.Align ? cValue::String(AlignName(*format.Align)) : cValue::Null());
    set("leftMargin", NumberValue(format.LeftMargin));
    set("rightMargin", NumberValue(format.RightMargin));
    set("indent", NumberValue(format.Indent));
    set("leading", NumberValue(format.Leading));
    set("blockIndent", NumberValue(format.BlockIndent));
    cValue stops = cValue::Null();
    if (format.TabStops) {
        auto array = std::make_shared<cObject>(eObjectKind::Array, arrayPrototype);
        for (size_t i = 0; i < format.TabStops->size(); ++i)
            array->SetElement(static_cast<uint32_t>(i), cValue::Number((*format.TabStops)[i]));
        stops = cValue::Object(array);
    }
    set("tabStops", stops);
    set("bullet", SwitchValue(format.Bullet));
    if (version >= 8) {
        set("kerning", SwitchValue(format.Kerning));
        set("letterSpacing", NumberValue(format.LetterSpacing));
    }
    set("display", cValue::String(format.Display.value_or("block")));
    return object;
}

sTextFormat TextFormatOf(const cObject& object, int version)
{
    sTextFormat format;
    format.Font = TextAttribute(object, "font", version);
    format.Size = NumberAttribute(object, "size", version);
    if (std::optional<double> color = NumberAttribute(object, "color", version))
        format.Color = static_cast<uint32_t>(ToUint32(cValue::Number(*color), version) & 0xFFFFFF);
    format.Bold = SwitchAttribute(object, "bold", version);
    format.Italic = SwitchAttribute(object, "italic", version);
    format.Underline = SwitchAttribute(object, "underline", version);
    format.Url = TextAttribute(object, "url", version);
    format.Target = TextAttribute(object, "target", version);
    if (std::optional<std::string> align = TextAttribute(object, "align", version))
        format.Align = AlignNamed(*align);
    format.LeftMargin = NumberAttribute(object, "leftMargin", version);
    format.RightMargin = NumberAttribute(object, "rightMargin", version);
    format.Indent = NumberAttribute(object, "indent", version);
    format.Leading = NumberAttribute(object, "leading", version);
    format.BlockIndent = NumberAttribute(object, "blockIndent", version);
    cValue stops = AttributeValue(object, "tabStops", version);
    if (stops.Is(eValueKind::Object)) {
        std::vector<double> list;
        for (const auto& [index, value] : stops.AsObject()->Elements()) {
            if (list.size() >= MaxTabStops)
                break;
            list.push_back(RoundedInteger(ToNumber(value.Value, version)));
        }
        format.TabStops = list;
    }
    format.Bullet = SwitchAttribute(object, "bullet", version);
    if (version >= 8) {
        format.Kerning = SwitchAttribute(object, "kerning", version);
        format.LetterSpacing = NumberAttribute(object, "letterSpacing", version);
    }
    format.Display = TextAttribute(object, "display", version);
    return format;
}

void AddTextFormatObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    auto properties = std::make_shared<const cDeferredMembers>(builtins, "TextFormat", AttributeProperties());
    cObject& constructor = builtins.Constructor("TextFormat", [properties](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        properties->PutOnClass(call.Version);
        auto host = std::make_shared<cTextFormatHost>();
        call.This.AsObject()->Host = host;
        for (size_t i = 0; i < std::size(Attributes); ++i) {
            if (call.Version < Attributes[i].FromVersion)
                continue;
            cValue kept = Attributes[i].Kind == eAttributeKind::Display ? cValue::String("block") : cValue::Null();
            if (i < ConstructorParameters)
                Coerced(Attributes[i], call.Argument(i), call.Convert(), kept);
            host->Values[i] = kept;
        }
        return cValue();
    }, prototype);
    constructor.Host = std::make_shared<cTextFormatClass>(properties);
    std::weak_ptr<cObject> objects = builtins.ObjectPrototype;
    builtins.Declare(*prototype, {Member::Method("getTextExtent", Member::Hidden, [objects](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object) || call.Arguments.empty())
            return cValue();
        sTextFormat format = DefaultTextFormat();
        format.Apply(TextFormatOf(*call.This.AsObject(), call.Version));
        double width = call.Arguments.size() > 1 ? call.Number(1) : 0;
        std::u32string text = DecodeText(call.Text(0), CountsUtf8(call.Version));
        sTextExtent extent = MeasureText(text, format, width > 0 ? width : 0);
        auto metrics = std::make_shared<cObject>(eObjectKind::Object, objects.lock());
        auto set = [&](const char* name, double value) { metrics->Set(name, cValue::Number(value), call.Version); };
        set("ascent", std::round(Ascent(format)));
        set("descent", std::round(Descent(format)));
        set("width", std::round(extent.Width));
        set("height", std::round(extent.Height));
        set("textFieldHeight", std::round(extent.Height) + TextFieldGutter * 2);
        set("textFieldWidth", width > 0 ? width : std::round(extent.Width) + TextFieldGutter * 2);
        return cValue::Object(metrics);
    })});
}
