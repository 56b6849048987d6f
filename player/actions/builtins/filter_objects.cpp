// flash.filters: BlurFilter, DropShadowFilter, GlowFilter, BevelFilter,
// GradientGlowFilter, GradientBevelFilter, ColorMatrixFilter and
// ConvolutionFilter. Their constructors take the properties in the order
// each class lists them, the rest keep their defaults; values are cut to
// the ranges the filters have as they are written.
#include "player/actions/builtins/filter_objects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "player/actions/conversions.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double MaxSize = 255;
constexpr int MaxQuality = 15;
// Gradients and matrices hold at most this many values.
constexpr size_t MaxListLength = 256;

enum class eField {
    BlurX,
    BlurY,
    Quality,
    Strength,
    Distance,
    Angle,
    Inner,
    Knockout,
    HideObject,
    Color,
    Alpha,
    HighlightColor,
    HighlightAlpha,
    ShadowColor,
    ShadowAlpha,
    Type,
    Colors,
    Alphas,
    Ratios,
    Matrix,
    MatrixX,
    MatrixY,
    Divisor,
    Bias,
    PreserveAlpha,
    Clamp
};

struct sFieldName {
    const char* Name;
    eField Field;
};

const sFieldName FieldNames[] = {
    {"blurX", eField::BlurX},
    {"blurY", eField::BlurY},
    {"quality", eField::Quality},
    {"strength", eField::Strength},
    {"distance", eField::Distance},
    {"angle", eField::Angle},
    {"inner", eField::Inner},
    {"knockout", eField::Knockout},
    {"hideObject", eField::HideObject},
    {"color", eField::Color},
    {"alpha", eField::Alpha},
    {"highlightColor", eField::HighlightColor},
    {"highlightAlpha", eField::HighlightAlpha},
    {"shadowColor", eField::ShadowColor},
    {"shadowAlpha", eField::ShadowAlpha},
    {"type", eField::Type},
    {"colors", eField::Colors},
    {"alphas", eField::Alphas},
    {"ratios", eField::Ratios},
    {"matrix", eField::Matrix},
    {"matrixX", eField::MatrixX},
    {"matrixY", eField::MatrixY},
    {"divisor", eField::Divisor},
    {"bias", eField::Bias},
    {"preserveAlpha", eField::PreserveAlpha},
    {"clamp", eField::Clamp},
};

struct sFilterClass {
    const char* Name;
    eFilterKind Kind;
    std::vector<eField> Fields;  // in the constructor's order
};

// Gradient glows and gradient bevels take the same properties.
const std::vector<eField> GradientFields = {eField::Distance, eField::Angle,  eField::Colors,   eField::Alphas,
                                            eField::Ratios,   eField::BlurX,  eField::BlurY,    eField::Strength,
                                            eField::Quality,  eField::Type,   eField::Knockout};

const sFilterClass Classes[] = {
    {"BlurFilter", eFilterKind::Blur, {eField::BlurX, eField::BlurY, eField::Quality}},
    {"DropShadowFilter",
     eFilterKind::DropShadow,
     {eField::Distance, eField::Angle, eField::Color, eField::Alpha, eField::BlurX, eField::BlurY, eField::Strength,
      eField::Quality, eField::Inner, eField::Knockout, eField::HideObject}},
    {"GlowFilter",
     eFilterKind::Glow,
     {eField::Color, eField::Alpha, eField::BlurX, eField::BlurY, eField::Strength, eField::Quality, eField::Inner,
      eField::Knockout}},
    {"BevelFilter",
     eFilterKind::Bevel,
     {eField::Distance, eField::Angle, eField::HighlightColor, eField::HighlightAlpha, eField::ShadowColor,
      eField::ShadowAlpha, eField::BlurX, eField::BlurY, eField::Strength, eField::Quality, eField::Type,
      eField::Knockout}},
    {"GradientGlowFilter", eFilterKind::GradientGlow, GradientFields},
    {"GradientBevelFilter", eFilterKind::GradientBevel, GradientFields},
    {"ColorMatrixFilter", eFilterKind::ColorMatrix, {eField::Matrix}},
    {"ConvolutionFilter",
     eFilterKind::Convolution,
     {eField::MatrixX, eField::MatrixY, eField::Matrix, eField::Divisor, eField::Bias, eField::PreserveAlpha,
      eField::Clamp, eField::Color, eField::Alpha}},
};

// The filter a class's constructor starts from.
sFilter Defaults(eFilterKind kind)
{
    sFilter filter;
    filter.Kind = kind;
    filter.BlurX = filter.BlurY = 4;
    filter.Distance = 4;
    filter.Angle = Pi / 4;
    switch (kind) {
    case eFilterKind::DropShadow:
        filter.Colors = {0xFF000000};
        break;
    case eFilterKind::Glow:
        filter.Colors = {0xFFFF0000};
        filter.BlurX = filter.BlurY = 6;
        filter.Strength = 2;
        break;
    case eFilterKind::Bevel:
        filter.Colors = {0xFFFFFFFF, 0xFF000000};
        filter.Inner = true;
        break;
    case eFilterKind::GradientGlow:
    case eFilterKind::GradientBevel:
        filter.Inner = true;
        break;
    case eFilterKind::ColorMatrix:
        filter.Matrix.assign(20, 0);
        for (int i = 0; i < 4; ++i)
            filter.Matrix[i * 6] = 1;
        break;
    case eFilterKind::Convolution:
        filter.PreserveAlpha = filter.Clamp = true;
        break;
    default:
        break;
    }
    return filter;
}

const sFilterClass& ClassOf(eFilterKind kind)
{
    for (const sFilterClass& filterClass : Classes) {
        if (filterClass.Kind == kind)
            return filterClass;
    }
    return Classes[0];
}

bool FieldNamed(const std::string& name, eFilterKind kind, eField& field)
{
    const sFilterClass& filterClass = ClassOf(kind);
    for (const sFieldName& entry : FieldNames) {
        if (name == entry.Name) {
            field = entry.Field;
            return std::find(filterClass.Fields.begin(), filterClass.Fields.end(), field) != filterClass.Fields.end();
        }
    }
    return false;
}

double Clamped(double value, double high)
{
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, high);
}

// The colour whose red, green and blue the value sets, in colour.
uint32_t WithRgb(uint32_t color, const cValue& value, int version)
{
    return (color & 0xFF000000) | (ToUint32(value, version) & 0xFFFFFF);
}

uint32_t WithAlpha(uint32_t color, const cValue& value, int version)
{
    double alpha = Clamped(ToNumber(value, version), 1);
    return (color & 0xFFFFFF) | static_cast<uint32_t>(std::lround(alpha * 255)) << 24;
}

cValue RgbOf(uint32_t color)
{
    return cValue::Number(color & 0xFFFFFF);
}

cValue AlphaOf(uint32_t color)
{
    return cValue::Number((color >> 24) / 255.0);
}

// The numbers of an array value (at most MaxListLength); none for others.
std::vector<double> Numbers(const cValue& value, int version)
{
    std::vector<double> numbers;
    if (!value.Is(eValueKind::Object))
        return numbers;
    const cObject& array = *value.AsObject();
    size_t length = static_cast<size_t>(std::clamp(array.Length(), 0.0, double(MaxListLength)));
    for (size_t i = 0; i < length; ++i) {
        const cValue* element = array.Element(static_cast<double>(i));
        numbers.push_back(element != nullptr ? ToNumber(*element, version) : NAN);
    }
    return numbers;
}

uint32_t& ColorSlot(sFilter& filter, size_t index)
{
    if (filter.Colors.size() <= index)
        filter.Colors.resize(index + 1, 0xFF000000);
    return filter.Colors[index];
}

const char* TypeOf(const sFilter& filter)
{
    return filter.OnTop ? "full" : filter.Inner ? "inner" : "outer";
}

}  // namespace

bool cFilterHost::Read(const std::string& name, cValue& value)
{
    eField field;
    if (!FieldNamed(name, Filter.Kind, field))
        return false;
    const sFilter& f = Filter;
    uint32_t first = f.Colors.empty() ? 0 : f.Colors[0], second = f.Colors.size() > 1 ? f.Colors[1] : 0;
    auto list = [this](auto values) {
        std::vector<cValue> elements;
        for (double number : values)
            elements.push_back(cValue::Number(number));
        return cValue::Object(Arrays.Make(elements));
    };
    switch (field) {
    case eField::BlurX: value = cValue::Number(f.BlurX); break;
    case eField::BlurY: value = cValue::Number(f.BlurY); break;
    case eField::Quality: value = cValue::Number(f.Passes); break;
    case eField::Strength: value = cValue::Number(f.Strength); break;
    case eField::Distance: value = cValue::Number(f.Distance); break;
    case eField::Angle: value = cValue::Number(f.Angle * 180 / Pi); break;
    case eField::Inner: value = cValue::Boolean(f.Inner); break;
    case eField::Knockout: value = cValue::Boolean(f.Knockout); break;
    case eField::HideObject: value = cValue::Boolean(f.HideObject); break;
    case eField::Color: value = RgbOf(f.Kind == eFilterKind::Convolution ? f.DefaultColor : first); break;
    case eField::Alpha: value = AlphaOf(f.Kind == eFilterKind::Convolution ? f.DefaultColor : first); break;
    case eField::HighlightColor: value = RgbOf(first); break;
    case eField::HighlightAlpha: value = AlphaOf(first); break;
    case eField::ShadowColor: value = RgbOf(second); break;
    case eField::ShadowAlpha: value = AlphaOf(second); break;
    case eField::Type: value = cValue::String(TypeOf(f)); break;
    case eField::Colors: {
        std::vector<double> colors;
        for (uint32_t color : f.Colors)
            colors.push_back(color & 0xFFFFFF);
        value = list(colors);
        break;
    }
    case eField::Alphas: {
        std::vector<double> alphas;
        for (uint32_t color : f.Colors)
            alphas.push_back((color >> 24) / 255.0);
        value = list(alphas);
        break;
    }
    case eField::Ratios: value = list(std::vector<double>(f.Ratios.begin(), f.Ratios.end())); break;
    case eField::Matrix: value = list(std::vector<double>(f.Matrix.begin(), f.Matrix.end())); break;
    case eField::MatrixX: value = cValue::Number(f.Columns); break;
    case eField::MatrixY: value = cValue::Number(f.Rows); break;
    case eField::Divisor: value = cValue::Number(f.Divisor); break;
    case eField::Bias: value = cValue::Number(f.Bias); break;
    case eField::PreserveAlpha: value = cValue::Boolean(f.PreserveAlpha); break;
    case eField::Clamp: value = cValue::Boolean(f.Clamp); break;
    }
    return true;
}

bool cFilterHost::Write(const std::string& name, const cValue& value, int version)
{
    eField field;
    if (!FieldNamed(name, Filter.Kind, field))
        return false;
    sFilter& f = Filter;
    double number = ToNumber(value, version);
    bool truth = ToBoolean(value, version);
    bool convolution = f.Kind == eFilterKind::Convolution;
    switch (field) {
    case eField::BlurX: f.BlurX = Clamped(number, MaxSize); break;
    case eField::BlurY: f.BlurY = Clamped(number, MaxSize); break;
    case eField::Quality: f.Passes = ClampToInteger<int>(number, 0, MaxQuality); break;
    case eField::Strength: f.Strength = Clamped(number, MaxSize); break;
    case eField::Distance: f.Distance = std::isfinite(number) ? number : 0; break;
    case eField::Angle: f.Angle = std::isfinite(number) ? std::fmod(number, 360) * Pi / 180 : 0; break;
    case eField::Inner: f.Inner = truth; break;
    case eField::Knockout: f.Knockout = truth; break;
    case eField::HideObject: f.HideObject = truth; break;
    case eField::Color: {
        uint32_t& color = convolution ? f.DefaultColor : ColorSlot(f, 0);
        color = WithRgb(color, value, version);
        break;
    }
    case eField::Alpha: {
        uint32_t& color = convolution ? f.DefaultColor : ColorSlot(f, 0);
        color = WithAlpha(color, value, version);
        break;
    }
    case eField::HighlightColor: ColorSlot(f, 0) = WithRgb(ColorSlot(f, 0), value, version); break;
    case eField::HighlightAlpha: ColorSlot(f, 0) = WithAlpha(ColorSlot(f, 0), value, version); break;
    case eField::ShadowColor: ColorSlot(f, 1) = WithRgb(ColorSlot(f, 1), value, version); break;
    case eField::ShadowAlpha: ColorSlot(f, 1) = WithAlpha(ColorSlot(f, 1), value, version); break;
    case eField::Type: {
        std::string type = ToString(value, version);
        f.Inner = type == "inner";
        f.OnTop = type == "full";
        break;
    }
    case eField::Colors: {
        std::vector<double> colors = Numbers(value, version);
        f.Colors.resize(colors.size(), 0xFF000000);
        for (size_t i = 0; i < colors.size(); ++i)
            f.Colors[i] = (f.Colors[i] & 0xFF000000) | (NumberToUint32(colors[i]) & 0xFFFFFF);
        break;
    }
    case eField::Alphas: {
        std::vector<double> alphas = Numbers(value, version);
        for (size_t i = 0; i < alphas.size() && i < f.Colors.size(); ++i)
            f.Colors[i] = WithAlpha(f.Colors[i], cValue::Number(alphas[i]), version);
        break;
    }
    case eField::Ratios: {
        f.Ratios.clear();
        for (double ratio : Numbers(value, version))
            f.Ratios.push_back(ClampToInteger<uint8_t>(ratio));
        break;
    }
    case eField::Matrix: {
        std::vector<double> values = Numbers(value, version);
        size_t length = convolution ? static_cast<size_t>(f.Columns) * f.Rows : 20;
        f.Matrix.assign(length, 0);
        for (size_t i = 0; i < values.size() && i < length; ++i)
            f.Matrix[i] = std::isfinite(values[i]) ? static_cast<float>(values[i]) : 0;
        break;
    }
    case eField::MatrixX:
    case eField::MatrixY: {
        int& side = field == eField::MatrixX ? f.Columns : f.Rows;
        side = ClampToInteger<int>(number, 0, MaxQuality);
        f.Matrix.resize(static_cast<size_t>(f.Columns) * f.Rows, 0);
        break;
    }
    case eField::Divisor: f.Divisor = std::isfinite(number) ? static_cast<float>(number) : 1; break;
    case eField::Bias: f.Bias = std::isfinite(number) ? static_cast<float>(number) : 0; break;
    case eField::PreserveAlpha: f.PreserveAlpha = truth; break;
    case eField::Clamp: f.Clamp = truth; break;
    }
    return true;
}

cValue MakeFilterObject(const sFilter& filter, const cObject& globals, const cArrayMaker& arrays, int version)
{
    cValue package = globals.Get("flash", version);
    if (package.Is(eValueKind::Object))
        package = package.AsObject()->Get("filters", version);
    cValue constructor = package.Is(eValueKind::Object) ? package.AsObject()->Get(ClassOf(filter.Kind).Name, version)
                                                        : cValue();
    cValue prototypeValue =
        constructor.Is(eValueKind::Object) ? constructor.AsObject()->Get("prototype", version) : cValue();
    if (!prototypeValue.Is(eValueKind::Object))
        return cValue();
    tObjectRef prototype = prototypeValue.AsObject();
    auto object = std::make_shared<cObject>(eObjectKind::Object, prototype);
    object->Host = std::make_shared<cFilterHost>(filter, arrays);
    return cValue::Object(object);
}

namespace {

// The properties of a filter class, each served by the filter "this"
// stands for; undefined on other objects.
tMembers FilterProperties(const sFilterClass& filterClass)
{
    tMembers members;
    for (eField field : filterClass.Fields) {
        for (const sFieldName& entry : FieldNames) {
            if (entry.Field != field)
                continue;
            std::string name = entry.Name;
            members.push_back(Member::Property(
                entry.Name, 0,
                [name](sNativeCall& call) {
                    cValue value;
                    cFilterHost* host = HostOf<cFilterHost>(call.This);
                    return host != nullptr && host->Read(name, value) ? value : cValue();
                },
                [name](sNativeCall& call) {
                    if (cFilterHost* host = HostOf<cFilterHost>(call.This))
                        host->Write(name, call.Argument(0), call.Version);
                    return cValue();
                }));
        }
    }
    return members;
}

}  // namespace

// BitmapFilter is the class above the others: each filter class's
// prototype is made as an instance of it, without a "constructor" of its
// own, and inherits its clone.
void AddFilterObjects(const sBuiltins& builtins)
{
    cObject& package = builtins.Package({"flash", "filters"});
    cArrayMaker arrays(builtins.ArrayPrototype);
    tObjectRef base = builtins.Prototype();
    builtins.Constructor(package, "BitmapFilter", [](sNativeCall&) { return cValue(); }, base);
    builtins.Declare(*base, {Member::Method("clone", 0, [arrays](sNativeCall& call) {
        cFilterHost* host = HostOf<cFilterHost>(call.This);
        if (host == nullptr)
            return cValue();
        auto copy = std::make_shared<cObject>(eObjectKind::Object, call.This.AsObject()->Prototype());
        copy->Host = std::make_shared<cFilterHost>(host->Filter, arrays);
        return cValue::Object(copy);
    })});
    cValue baseClass = package.Get("BitmapFilter", builtins.Version);
    for (const sFilterClass& filterClass : Classes) {
        auto prototype = std::make_shared<cObject>(eObjectKind::Object, base);
        prototype->Define("__constructor__", baseClass, Member::Hidden, builtins.Version);
        eFilterKind kind = filterClass.Kind;
        tObjectRef constructor = builtins.Function([kind, arrays](sNativeCall& call) {
            if (!call.This.Is(eValueKind::Object))
                return cValue();
            auto host = std::make_shared<cFilterHost>(Defaults(kind), arrays);
            const std::vector<eField>& fields = ClassOf(kind).Fields;
            for (size_t i = 0; i < fields.size() && i < call.Arguments.size(); ++i) {
                for (const sFieldName& entry : FieldNames) {
                    if (entry.Field == fields[i] && !call.Arguments[i].Is(eValueKind::Undefined))
                        host->Write(entry.Name, call.Arguments[i], call.Version);
                }
            }
            cObject& self = *call.This.AsObject();
            self.Host = host;
            // A filter names its class as a plain __constructor__.
            self.Define("__constructor__", self.Get("__constructor__", call.Version), 0, call.Version);
            return cValue();
        });
        constructor->Define("prototype", cValue::Object(prototype), Member::HiddenPermanent, builtins.Version);
        package.Define(filterClass.Name, cValue::Object(constructor), Member::Hidden, builtins.Version);
        builtins.Declare(*prototype, FilterProperties(filterClass));
    }
}
