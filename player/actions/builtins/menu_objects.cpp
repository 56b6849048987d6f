// ContextMenu and ContextMenuItem: the menus a movie offers on a right
// click, kept as scripts set them up. The player shows no menu, so none of
// them is ever selected. Their prototypes are names of version 7 on, the
// methods, constructor and __proto__ alike.
#include <memory>

#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"

namespace {

// The entries of the player's own part of a menu, as builtInItems names them.
constexpr const char* BuiltInItems[] = {"print", "forward_back", "rewind", "loop", "play", "quality", "zoom", "save"};

// A new object with the prototype and the own properties of original.
tObjectRef Copy(const cObject& original, int version)
{
    auto copy = std::make_shared<cObject>(original.Kind(), original.Prototype());
    if (original.Kind() == eObjectKind::Array)
        copy->SetElements(original.Elements(), original.Length());
    for (const std::string& name : original.Names()) {
        if (const cValue* value = original.Find(name, version))
            copy->Set(name, *value, version);
    }
    return copy;
}

void AddContextMenu(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    cArrayMaker arrays(builtins.ArrayPrototype);
    std::weak_ptr<cObject> objectPrototype = builtins.ObjectPrototype;
    builtins.Constructor("ContextMenu", [arrays, objectPrototype](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        cObject& menu = *call.This.AsObject();
        auto builtIn = std::make_shared<cObject>(eObjectKind::Object, objectPrototype.lock());
        for (const char* item : BuiltInItems)
            builtIn->Set(item, cValue::Boolean(true), call.Version);
        menu.Set("onSelect", call.Argument(0), call.Version);
        menu.Set("builtInItems", cValue::Object(builtIn), call.Version);
        menu.Set("customItems", cValue::Object(arrays.Make()), call.Version);
        return cValue();
    }, prototype);
    tMembers members;
    members.push_back(Member::ScriptMethod("hideBuiltInItems", Member::HiddenPermanent | Member::From7, [](sNativeCall& call) {
        cValue builtIn = call.This.Is(eValueKind::Object) ? call.This.AsObject()->Get("builtInItems", call.Version)
                                                           : cValue();
        if (builtIn.Is(eValueKind::Object)) {
            for (const char* item : BuiltInItems)
                builtIn.AsObject()->Set(item, cValue::Boolean(false), call.Version);
        }
        return cValue();
    }));
    // A copy has copies of the built-in entries and of every custom item.
    members.push_back(Member::ScriptMethod("copy", Member::HiddenPermanent | Member::From7, [](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        tObjectRef copy = Copy(*call.This.AsObject(), call.Version);
        for (const char* part : {"builtInItems", "customItems"}) {
            cValue original = copy->Get(part, call.Version);
            if (original.Is(eValueKind::Object))
                copy->Set(part, cValue::Object(Copy(*original.AsObject(), call.Version)), call.Version);
        }
        cValue items = copy->Get("customItems", call.Version);
        if (items.Is(eValueKind::Object) && items.AsObject()->Kind() == eObjectKind::Array) {
            cObject& array = *items.AsObject();
            for (const auto& [index, item] : cObject::tElements(array.Elements())) {
                if (item.Value.Is(eValueKind::Object))
                    array.SetElement(index, cValue::Object(Copy(*item.Value.AsObject(), call.Version)));
            }
            call.Work += array.Elements().size();
        }
        return cValue::Object(copy);
    }));
    builtins.Declare(*prototype, members);
    builtins.Restrict(*prototype, Member::HiddenPermanent | Member::From7);
}

void AddContextMenuItem(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor("ContextMenuItem", [](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        cObject& item = *call.This.AsObject();
        const struct {
            const char* Name;
            size_t Argument;
            bool Otherwise;
        } parts[] = {{"separatorBefore", 2, false}, {"enabled", 3, true}, {"visible", 4, true}};
        item.Set("caption", call.Argument(0), call.Version);
        item.Set("onSelect", call.Argument(1), call.Version);
        for (const auto& part : parts) {
            cValue given = call.Argument(part.Argument);
            item.Set(part.Name, given.Is(eValueKind::Undefined) ? cValue::Boolean(part.Otherwise) : given, call.Version);
        }
        return cValue();
    }, prototype);
    // A copy is a new item of the class ContextMenuItem names now, made of
    // this item's parts.
    cValue itemClass = builtins.Globals.Get("ContextMenuItem", builtins.Version);
    std::weak_ptr<cObject> items = itemClass.AsObject();
    builtins.Declare(*prototype, {Member::ScriptMethod("copy", Member::HiddenPermanent | Member::From7, [items](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        std::vector<cValue> parts;
        for (const char* part : {"caption", "onSelect", "separatorBefore", "enabled", "visible"})
            parts.push_back(call.This.AsObject()->Get(part, call.Version));
        return ConstructOf(call, items, parts);
    })});
    builtins.Restrict(*prototype, Member::HiddenPermanent | Member::From7);
}

}  // namespace

void AddContextMenus(const sBuiltins& builtins)
{
    AddContextMenu(builtins);
    AddContextMenuItem(builtins);
}
