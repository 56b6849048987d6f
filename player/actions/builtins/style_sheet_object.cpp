// TextField.StyleSheet. Its methods call one another through "this", as
// the reference's, which are written as scripts, do: a script that
// replaces transform or _copy changes what setStyle and parse do, and
// parse works on any object given these methods. A style sheet keeps the
// styles as given in _css and as text formats in _styles.
#include "player/actions/builtins/style_sheet_object.h"

#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/text/style_sheet_text.h"

namespace {

// What the methods share: how to make the objects and arrays they return.
struct sSheetParts {
    std::weak_ptr<cObject> ObjectPrototype;
    std::weak_ptr<cObject> ArrayPrototype;

    tObjectRef NewObject() const { return std::make_shared<cObject>(eObjectKind::Object, ObjectPrototype.lock()); }
};

// Calls the method name of self; undefined when it has none.
cValue CallOwn(sNativeCall& call, const cValue& self, const char* name, std::vector<cValue> arguments)
{
    cValue result;
    if (!self.Is(eValueKind::Object))
        return result;
    cValue method = self.AsObject()->Get(name, call.Version);
    if (method.Is(eValueKind::Object))
        call.Invoke(method, self, std::move(arguments), result);
    return result;
}

// The object self keeps under name, made empty when it has none.
tObjectRef OwnTable(sNativeCall& call, const sSheetParts& parts, const char* name)
{
    cObject& self = *call.This.AsObject();
    cValue table = self.Get(name, call.Version);
    if (table.Is(eValueKind::Object))
        return table.AsObject();
    tObjectRef made = parts.NewObject();
    self.Set(name, cValue::Object(made), call.Version);
    return made;
}

// Keeps style under name in _css (a copy, by this._copy) and its text
// format (by this.transform) in _styles.
void KeepStyle(sNativeCall& call, const sSheetParts& parts, const std::string& name, const cValue& style)
{
    OwnTable(call, parts, "_css")->Set(name, CallOwn(call, call.This, "_copy", {style}), call.Version);
    CallOwn(call, call.This, "doTransform", {cValue::String(name)});
}

cValue Copy(sNativeCall& call, const sSheetParts& parts)
{
    cValue style = call.Argument(0);
    if (!style.Is(eValueKind::Object))
        return cValue::Null();
    tObjectRef copy = parts.NewObject();
    for (const std::string& name : style.AsObject()->EnumerableNames())
        copy->Set(name, style.AsObject()->Get(name, call.Version), call.Version);
    return cValue::Object(copy);
}

cValue DoTransform(sNativeCall& call, const sSheetParts& parts)
{
    if (!call.This.Is(eValueKind::Object))
        return cValue();
    std::string name = call.Text(0);
    cValue style = OwnTable(call, parts, "_css")->Get(name, call.Version);
    OwnTable(call, parts, "_styles")->Set(name, CallOwn(call, call.This, "transform", {style}), call.Version);
    return cValue();
}

cValue SetStyle(sNativeCall& call, const sSheetParts& parts)
{
    if (!call.This.Is(eValueKind::Object))
        return cValue();
    KeepStyle(call, parts, call.Text(0), call.Argument(1));
    CallOwn(call, call.This, "update", {});
    return cValue();
}

cValue GetStyle(sNativeCall& call, const sSheetParts& parts)
{
    if (!call.This.Is(eValueKind::Object))
        return cValue();
    cValue style = OwnTable(call, parts, "_css")->Get(call.Text(0), call.Version);
    return CallOwn(call, call.This, "_copy", {style});
}

cValue GetStyleNames(sNativeCall& call, const sSheetParts& parts)
{
    std::vector<cValue> names;
    if (call.This.Is(eValueKind::Object)) {
        for (const std::string& name : OwnTable(call, parts, "_css")->EnumerableNames())
            names.push_back(cValue::String(name));
    }
    return cValue::Object(cArrayMaker(parts.ArrayPrototype.lock()).Make(names));
}

cValue Clear(sNativeCall& call, const sSheetParts& parts)
{
    if (!call.This.Is(eValueKind::Object))
        return cValue();
    call.This.AsObject()->Set("_css", cValue::Object(parts.NewObject()), call.Version);
    call.This.AsObject()->Set("_styles", cValue::Object(parts.NewObject()), call.Version);
    CallOwn(call, call.This, "update", {});
    return cValue();
}

// The styles of the text as an object of objects, or null when it is not a style sheet.
cValue ParseInternal(sNativeCall& call, const sSheetParts& parts)
{
    tParsedStyles styles;
    if (!ParseStyleSheet(call.Text(0), call.Version >= 8, styles))
        return cValue::Null();
    tObjectRef parsed = parts.NewObject();
    for (const auto& [selector, declarations] : styles) {
        tObjectRef style = parts.NewObject();
        for (const auto& [name, value] : declarations)
            style->Set(name, cValue::String(value), call.Version);
        parsed->Set(selector, cValue::Object(style), call.Version);
    }
    return cValue::Object(parsed);
}

cValue Parse(sNativeCall& call, const sSheetParts& parts)
{
    if (!call.This.Is(eValueKind::Object))
        return cValue::Boolean(false);
    cValue parsed = CallOwn(call, call.This, "parseCSSInternal", {call.Argument(0)});
    if (!parsed.Is(eValueKind::Object))
        return cValue::Boolean(false);
    for (const std::string& name : parsed.AsObject()->EnumerableNames())
        KeepStyle(call, parts, name, parsed.AsObject()->Get(name, call.Version));
    CallOwn(call, call.This, "update", {});
    return cValue::Boolean(true);
}

// A style as a text format (of TextFormat as the player made it): null
// for what is not a style. The text
// fields of this player do not lay out by style sheets; the format has
// the style's attributes that text formats name the same way.
cValue Transform(sNativeCall& call, const std::weak_ptr<cObject>& textFormat)
{
    cValue style = call.Argument(0);
    tObjectRef constructor = textFormat.lock();
    cValue format;
    if (!style.Is(eValueKind::Object) || constructor == nullptr ||
        !call.Construct(cValue::Object(constructor), {}, format) || !format.Is(eValueKind::Object))
        return cValue::Null();
    for (const char* name : {"color", "display", "kerning", "leading", "letterSpacing"}) {
        cValue value = style.AsObject()->Get(name, call.Version);
        if (!value.Is(eValueKind::Undefined))
            format.AsObject()->Set(name, value, call.Version);
    }
    return format;
}

}  // namespace

// The methods are hidden and permanent (read-only too from version 9 on);
// those the reference writes as scripts have prototypes of their own.
void AddStyleSheetObject(const sBuiltins& builtins, cObject& textField)
{
    sSheetParts parts{builtins.ObjectPrototype, builtins.ArrayPrototype};
    cValue textFormat = builtins.Globals.Get("TextFormat", builtins.Version);
    std::weak_ptr<cObject> formats = textFormat.Is(eValueKind::Object) ? textFormat.AsObject() : nullptr;
    uint16_t flags = builtins.Version >= 9 ? Member::Locked : Member::HiddenPermanent;
    auto with = [parts](cValue (*method)(sNativeCall&, const sSheetParts&)) {
        return [parts, method](sNativeCall& call) { return method(call, parts); };
    };
    auto nothing = [](sNativeCall&) { return cValue(); };
    tObjectRef prototype = builtins.Prototype();
    builtins.Declare(*prototype, {
        Member::ScriptMethod("_copy", flags, with(Copy)),
        Member::ScriptMethod("clear", flags, with(Clear)),
        Member::ScriptMethod("doTransform", flags, with(DoTransform)),
        Member::ScriptMethod("getStyle", flags, with(GetStyle)),
        Member::ScriptMethod("getStyleNames", flags, with(GetStyleNames)),
        Member::Method("load", flags, [](sNativeCall&) { return cValue::Boolean(false); }),
        Member::ScriptMethod("onData", flags, nothing),
        Member::ScriptMethod("onLoad", flags, nothing),
        Member::ScriptMethod("parse", flags, with(Parse)),
        Member::Alias("parseCSS", flags, "parse"),
        Member::Method("parseCSSFontFamily", flags, [](sNativeCall& call) { return cValue::String(call.Text(0)); }),
        Member::Method("parseCSSInternal", flags, with(ParseInternal)),
        Member::Method("parseColor", flags, nothing),
        Member::ScriptMethod("setStyle", flags, with(SetStyle)),
        Member::ScriptMethod("transform", flags, [formats](sNativeCall& call) { return Transform(call, formats); }),
        Member::Method("update", flags, nothing),
    });
    builtins.Constructor(textField, "StyleSheet", nothing, prototype, Member::Hidden | Member::From7);
}
