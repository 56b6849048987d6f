#include "player/actions/conversions.h"

#include "player/actions/host_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "player/actions/calendar.h"
#include "player/actions/clip_paths.h"
#include "player/actions/clip_reference.h"
#include "player/actions/number_text.h"
#include "player/timeline/movie_clip.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double StringToNumber(const std::string& text, int version)
{
    double number = 0;
    if (TextToNumber(text, version >= 6, number))
        return number;
    return version < 5 ? 0 : NaN;
}

bool NumberToBoolean(double number)
{
    return number != 0 && !std::isnan(number);
}

// Arrays inside arrays deeper than this read as the empty text.
constexpr size_t MaxNesting = 32;

// The text of an array being read, with the arrays that contain it.
class cArrayText {
public:
    cArrayText(int version, const tElementText& text) : Version(version), ElementText(text) {}

    void Join(const cObject& array, const std::string& separator);

    std::string Text;

private:
    void Append(const cValue& value);

    int Version;
    const tElementText& ElementText;
    std::vector<const cObject*> Open;  // outermost first
    size_t Visits = 0;                 // elements and holes read, bounded like the text
    bool Full = false;
};

void cArrayText::Join(const cObject& array, const std::string& separator)
{
    if (Open.size() >= MaxNesting || std::find(Open.begin(), Open.end(), &array) != Open.end())
        return;
    Open.push_back(&array);
    const cObject::tElements& elements = array.Elements();
    auto next = elements.begin();
    for (double index = 0; index < array.Length() && !Full; ++index) {
        if (index > 0)
            Full = !AppendBounded(Text, separator);
        bool stored = next != elements.end() && next->first == index;
        Append(stored ? next->second.Value : cValue());
        if (stored)
            ++next;
        Full = Full || ++Visits > MaxTextLength;
    }
    Open.pop_back();
}

void cArrayText::Append(const cValue& value)
{
    if (value.Is(eValueKind::Object) && value.AsObject()->Kind() == eObjectKind::Array)
        Join(*value.AsObject(), ",");
    else
        Full = Full || !AppendBounded(Text, ElementText ? ElementText(value) : ToString(value, Version));
}

// Movie clips read as their target path in dot form; a clip taken off the
// stage reads as empty text, a gone one as the clip at its place.
std::string ObjectText(const cObject& object, int version)
{
    if (IsGoneClip(object)) {
        const cMovieClip* now = ClipAtFormerPlace(object);
        return now != nullptr ? DotPath(*now) : "";
    }
    if (object.Clip != nullptr)
        return object.Clip->OnStage() ? DotPath(*object.Clip) : "";
    if (!object.Primitive.Is(eValueKind::Undefined)) {
        if (object.Kind() == eObjectKind::Date)
            return DateText(object.Primitive.AsNumber());
        return ToString(object.Primitive, version);
    }
    std::string text;
    if (object.Host != nullptr && object.Host->Text(text))
        return text;
    switch (object.Kind()) {
    case eObjectKind::Array:
        return JoinElements(object, ",", version);
    case eObjectKind::Function:
        return "[type Function]";
    default:
        break;
    }
    return "[object Object]";
}

}  // namespace

double ToNumber(const cValue& value, int version)
{
    switch (value.Kind()) {
    case eValueKind::Undefined:
    case eValueKind::Null:
        return version < 7 ? 0 : NaN;
    case eValueKind::Boolean:
        return value.AsBoolean() ? 1 : 0;
    case eValueKind::Number:
        return value.AsNumber();
    case eValueKind::String:
        return StringToNumber(value.AsString(), version);
    case eValueKind::Object:
        break;
    }
    const cObject& object = *value.AsObject();
    if (!object.Primitive.Is(eValueKind::Undefined))
        return ToNumber(object.Primitive, version);
    if (object.Kind() == eObjectKind::Array)
        return StringToNumber(JoinElements(object, ",", version), version);
    return NaN;
}

std::string ToString(const cValue& value, int version)
{
    switch (value.Kind()) {
    case eValueKind::Undefined:
        return version < 7 ? "" : "undefined";
    case eValueKind::Null:
        return "null";
    case eValueKind::Boolean:
        if (version < 5)
            return value.AsBoolean() ? "1" : "0";
        return value.AsBoolean() ? "true" : "false";
    case eValueKind::Number:
        return NumberToText(value.AsNumber());
    case eValueKind::String:
        return value.AsString();
    case eValueKind::Object:
        break;
    }
    return ObjectText(*value.AsObject(), version);
}

bool ToBoolean(const cValue& value, int version)
{
    if (version < 5)
        return NumberToBoolean(ToNumber(value, version));
    switch (value.Kind()) {
    case eValueKind::Undefined:
    case eValueKind::Null:
        return false;
    case eValueKind::Boolean:
        return value.AsBoolean();
    case eValueKind::Number:
        return NumberToBoolean(value.AsNumber());
    case eValueKind::String:
        return version >= 7 ? !value.AsString().empty() : NumberToBoolean(StringToNumber(value.AsString(), version));
    case eValueKind::Object:
        break;
    }
    return true;
}

double ToInteger(const cValue& value, int version)
{
    return NumberToInteger(ToNumber(value, version));
}

double NumberToInteger(double number)
{
    return std::isnan(number) ? 0 : std::trunc(number);
}

uint32_t ToUint32(const cValue& value, int version)
{
    return NumberToUint32(ToNumber(value, version));
}

int32_t ToInt32(const cValue& value, int version)
{
    return NumberToInt32(ToNumber(value, version));
}

cValue ToPrimitive(const cValue& value, int version)
{
    if (!value.Is(eValueKind::Object))
        return value;
    const cObject& object = *value.AsObject();
    if (!object.Primitive.Is(eValueKind::Undefined) && object.Kind() != eObjectKind::Date)
        return object.Primitive;
    return cValue::String(ToString(value, version));
}

std::string JoinElements(const cObject& array, const std::string& separator, int version,
                         const tElementText& elementText)
{
    cArrayText text(version, elementText);
    text.Join(array, separator);
    return std::move(text.Text);
}
