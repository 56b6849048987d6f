#include "player/actions/builtins/text_field_object.h"

#include <cmath>
#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/builtins/style_sheet_object.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/actions/builtins/format_class.h"
#include "player/timeline/movie_clip.h"

namespace {

// TextField.prototype's methods are hidden, permanent and kept from movies
// before version 6 (replaceText from those before version 7).
constexpr uint16_t FieldMethod = Member::HiddenPermanent | Member::From6;

cTextField* ThisField(const sNativeCall& call)
{
    return TextFieldOf(call.This);
}

// A character index argument: whole numbers from 0, clamped to the text.
size_t IndexArgument(const cValue& value, size_t length, int version)
{
    return ClampToInteger<size_t>(ToNumber(value, version), 0, length);
}

// The range [begin, end) that getTextFormat and setTextFormat take from
// their first count arguments: none is the whole text, one is a single
// character. Both ends are clamped to the text after the range is made,
// so that a single index below 0 or past the end, or an end before the
// beginning, makes an empty range.
void RangeOf(const sNativeCall& call, size_t count, size_t length, size_t& begin, size_t& end)
{
    begin = 0;
    end = length;
    if (count >= 1) {
        double first = ToNumber(call.Argument(0), call.Version);
        double whole = std::isfinite(first) ? std::trunc(first) : 0;
        begin = ClampToInteger<size_t>(whole, 0, length);
        end = ClampToInteger<size_t>(whole + 1, 0, length);
    }
    if (count >= 2)
        end = std::max(begin, IndexArgument(call.Argument(1), length, call.Version));
}

// How many of the arguments before the format count as indexes.
size_t IndexArguments(const sNativeCall& call)
{
    for (size_t i = 0; i < call.Arguments.size() && i < 3; ++i) {
        if (call.Arguments[i].Is(eValueKind::Object))
            return i;
    }
    return 0;
}

// replaceText(begin, end, text): nothing for a range that starts below 0
// or ends before it begins. The new text takes the format of the
// character after the range (at the end, the format for new text), and
// the format for new text becomes that of the first character. Version 7
// removes nothing for empty text.
cValue ReplaceText(sNativeCall& call)
{
    cTextField* field = ThisField(call);
    if (field == nullptr || call.Arguments.size() < 3)
        return cValue();
    cConverter convert = call.Convert();
    double first = convert.Int32(call.Argument(0));
    double last = convert.Int32(call.Argument(1));
    std::string text = convert.Text(call.Argument(2));
    if (first < 0 || last < first)
        return cValue();
    size_t length = field->PlainText().empty() ? 0 : field->Content.Length();
    size_t begin = static_cast<size_t>(std::min(first, static_cast<double>(length)));
    size_t end = static_cast<size_t>(std::min(last, static_cast<double>(length)));
    if (text.empty() && call.Version == 7)
        end = begin;
    sTextFormat format = end < length ? field->Content.FormatOver(end, end + 1) : field->NewTextFormat;
    field->ReplaceText(begin, end, text, format);
    if (field->Content.Length() > 0)
        field->NewTextFormat = field->Content.FormatOver(0, 1);
    return cValue();
}

// The class of the TextFormat objects and the prototype of their tab stop arrays.
struct sFormatPrototypes {
    std::weak_ptr<cObject> Format;
    std::weak_ptr<cObject> Array;

    tObjectRef Make(const sTextFormat& format, int version) const
    {
        return MakeTextFormatObject(format, Format.lock(), Array.lock(), version);
    }
};

tMembers FormatMethods(const sFormatPrototypes& formats)
{
    return {
        Member::Method("getTextFormat", FieldMethod, [formats](sNativeCall& call) {
            cTextField* field = ThisField(call);
            if (field == nullptr)
                return cValue();
            field->PlainText();
            size_t begin, end;
            RangeOf(call, std::min<size_t>(call.Arguments.size(), 2), field->Content.Length(), begin, end);
            // An empty range of a text has no format: every attribute reads null.
            sTextFormat format;
            if (field->Content.Length() == 0)
                format = field->NewTextFormat;
            else if (begin < end)
                format = field->Content.FormatOver(begin, end);
            return cValue::Object(formats.Make(format, call.Version));
        }),
        Member::Method("setTextFormat", FieldMethod, [](sNativeCall& call) {
            cTextField* field = ThisField(call);
            size_t count = IndexArguments(call);
            cValue format = call.Argument(count);
            if (field == nullptr || !format.Is(eValueKind::Object))
                return cValue();
            field->PlainText();
            size_t begin, end;
            RangeOf(call, count, field->Content.Length(), begin, end);
            field->Content.SetFormat(begin, end, TextFormatOf(*format.AsObject(), call.Version));
            return cValue();
        }),
        Member::Method("getNewTextFormat", FieldMethod, [formats](sNativeCall& call) {
            cTextField* field = ThisField(call);
            if (field == nullptr)
                return cValue();
            return cValue::Object(formats.Make(field->NewTextFormat, call.Version));
        }),
        Member::Method("setNewTextFormat", FieldMethod, [](sNativeCall& call) {
            cTextField* field = ThisField(call);
            cValue format = call.Argument(0);
            if (field != nullptr && format.Is(eValueKind::Object))
                field->NewTextFormat.Apply(TextFormatOf(*format.AsObject(), call.Version));
            return cValue();
        }),
    };
}

tMembers EditMethods()
{
    return {
        Member::Method("replaceText", Member::HiddenPermanent | Member::From7, ReplaceText),
        Member::Method("replaceSel", FieldMethod, [](sNativeCall& call) {
            cTextField* field = ThisField(call);
            if (field != nullptr && !call.Arguments.empty())
                field->ReplaceSelection(call.Text(0));
            return cValue();
        }),
        Member::Method("removeTextField", FieldMethod, [](sNativeCall& call) {
            cTextField* field = ThisField(call);
            if (field != nullptr && field->OnStage() && field->Depth() >= ScriptDepthOffset) {
                // The object lives on in this call's "this" while the display list lets go of it.
                cValue self = call.This;
                field->ParentClip()->RemoveAt(field->Depth());
            }
            return cValue();
        }),
        Member::Method("getDepth", FieldMethod, [](sNativeCall& call) {
            cTextField* field = ThisField(call);
            if (field == nullptr || !field->OnStage())
                return cValue();
            return cValue::Number(field->Depth() - ScriptDepthOffset);
        }),
    };
}

// A field made by a script: no definition, the default format.
tObjectRef MakeScriptField(const tObjectRef& prototype, int version, double width, double height)
{
    auto field = std::make_shared<cTextField>(nullptr, DefaultTextFormat(), version);
    field->Bounds.XMax = static_cast<int32_t>(std::fabs(width) * TwipsPerPixel);
    field->Bounds.YMax = static_cast<int32_t>(std::fabs(height) * TwipsPerPixel);
    return WrapTextField(std::move(field), prototype);
}

// A whole number argument of createTextField in pixels: a 32-bit number,
// within what twips can hold.
double PixelArgument(const cValue& value, int version)
{
    constexpr double MaxPixels = 2147483647.0 / TwipsPerPixel;
    double pixels = ToInt32(value, version);
    return std::fmax(-MaxPixels, std::fmin(MaxPixels, pixels));
}

// The numbers ASnative hands TextField.prototype's methods out by, in group 104.
void NumberNatives(tMembers& methods)
{
    static const struct {
        const char* Name;
        uint16_t Index;
    } numbers[] = {{"replaceSel", 100},       {"getTextFormat", 101},    {"setTextFormat", 102},
                   {"getNewTextFormat", 104}, {"setNewTextFormat", 105}, {"replaceText", 107}};
    for (sMember& method : methods) {
        for (const auto& number : numbers) {
            if (std::string(method.Name) == number.Name) {
                method.Group = 104;
                method.Index = number.Index;
            }
        }
    }
}

}  // namespace

// TextField.prototype's properties are shown to for-in, and scripts may
// replace or delete them. It is a broadcaster, and each field's object
// listens to itself: the constructor gives it its own listeners.
void AddTextFieldObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    cValue formats = builtins.Globals.Get("TextFormat", builtins.Version);
    sFormatPrototypes prototypes;
    prototypes.Array = builtins.ArrayPrototype;
    if (formats.Is(eValueKind::Object))
        prototypes.Format = formats.AsObject();
    tMembers methods = FormatMethods(prototypes);
    for (sMember& method : EditMethods())
        methods.push_back(std::move(method));
    NumberNatives(methods);
    builtins.Declare(*prototype, TextFieldProperties(builtins.Version));
    builtins.Declare(*prototype, methods);
    MakeBroadcaster(builtins, *prototype);
    std::weak_ptr<cObject> arrays = builtins.ArrayPrototype;
    auto construct = [arrays, prototype = std::weak_ptr<cObject>(prototype)](sNativeCall& call) {
        if (IsConstruction(call, prototype.lock()))
            ListenToItself(call.This.AsObject(), arrays.lock(), call.Version);
        return cValue();
    };
    cObject& constructor = builtins.Constructor("TextField", construct, prototype);
    builtins.Declare(constructor,
                     {Member::Method("getFontList", Member::Hidden, [](sNativeCall&) { return cValue(); }).Numbered(104, 201)});
    AddStyleSheetObject(builtins, constructor);
}

void AddTextFieldClipMethods(const sBuiltins& builtins, cObject& clipPrototype, const tObjectRef& textFieldPrototype)
{
    std::weak_ptr<cObject> fields = textFieldPrototype;
    builtins.Declare(clipPrototype, {Member::Method("createTextField", Member::HiddenPermanent, [fields](sNativeCall& call) {
        // Called bare (through ASnative), it makes the field in the calling script's clip.
        cMovieClip* clip = call.This.Is(eValueKind::Object) ? call.This.AsObject()->Clip : call.Target;
        if (clip == nullptr || call.Arguments.size() < 6)
            return cValue();
        double depth = call.Convert().Integer(call.Argument(1)) + ScriptDepthOffset;
        if (!(depth >= 0 && depth <= MaxDisplayDepth))
            return cValue();
        tObjectRef object = MakeScriptField(fields.lock(), call.Version, PixelArgument(call.Argument(4), call.Version),
                                            PixelArgument(call.Argument(5), call.Version));
        if (!clip->InsertTextField(static_cast<int>(depth), call.Text(0), object))
            return cValue();
        if (sDisplayObject* placement = TextFieldOf(cValue::Object(object))->Placement()) {
            placement->Matrix.TranslateX = static_cast<int32_t>(PixelArgument(call.Argument(2), call.Version) * TwipsPerPixel);
            placement->Matrix.TranslateY = static_cast<int32_t>(PixelArgument(call.Argument(3), call.Version) * TwipsPerPixel);
        }
        return call.Version >= 8 ? cValue::Object(object) : cValue();
    }).Numbered(104, 200)});
}
