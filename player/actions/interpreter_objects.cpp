// Objects and classes. Actions: InitObject, InitArray, Enumerate,
// Enumerate2, TargetPath, InstanceOf, CastOp, Extends and ImplementsOp.
#include <set>
#include <string>
#include <vector>

#include "player/actions/action_codes.h"
#include "player/actions/builtins/globals.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/actions/interpreter_run.h"
#include "player/timeline/movie_clip.h"

namespace {

// The names of the clips and text fields in a clip's display list, from the
// highest depth down: for-in visits them before the clip's variables, the
// lowest depth first.
std::vector<std::string> ChildNames(const cMovieClip& clip)
{
    std::vector<std::string> names;
    for (auto entry = clip.DisplayList.rbegin(); entry != clip.DisplayList.rend(); ++entry) {
        const std::string& name = entry->second.Name;
        if (!name.empty() && (clip.ChildNamed(name) != nullptr || clip.TextFieldNamed(name) != nullptr))
            names.push_back(name);
    }
    return names;
}

// The names for-in visits, in the order they are pushed (for-in lists
// them from the last): the object's own, then those inherited from each
// prototype in turn and, for a clip, its children's. So the farthest
// prototype's names come first in the listing, each object's newest first.
// A name an object nearer the start of the chain has, shown or hidden,
// hides the same name further on. The chain is the one lookups follow in
// movies of version: a "__proto__" that version does not see ends it.
std::vector<std::string> ForInNames(const cObject& object, int version)
{
    std::vector<const cObject*> chain{&object};
    for (const cObject* next = object.PrototypeFor(version); next != nullptr && chain.size() < MaxPrototypeSteps;
         next = next->PrototypeFor(version))
        chain.push_back(next);
    std::set<std::string> seen;
    std::vector<std::vector<std::string>> levels;
    for (const cObject* level : chain) {
        levels.emplace_back();
        // The object's "__proto__" is its oldest property, then an array's "length".
        if (level->HasPrototypeProperty() && seen.insert("__proto__").second &&
            !(level->PrototypeFlags() & PropertyFlag::DontEnum))
            levels.back().push_back("__proto__");
        if (level->Kind() == eObjectKind::Array && seen.insert("length").second &&
            !(level->LengthFlags() & PropertyFlag::DontEnum))
            levels.back().push_back("length");
        for (const std::string& name : level->EnumerableNames()) {
            if (seen.count(name) == 0)
                levels.back().push_back(name);
        }
        for (const std::string& name : level->Names())
            seen.insert(name);
    }
    std::vector<std::string> names;
    for (const auto& level : levels)
        names.insert(names.end(), level.begin(), level.end());
    if (object.Clip != nullptr) {
        for (const std::string& name : ChildNames(*object.Clip)) {
            if (seen.count(name) == 0)
                names.push_back(name);
        }
    }
    return names;
}

// Whether instanceof goes on from holder to its prototype. It reads the
// version bits of "__proto__" its own way: a movie of version 6, 7 or 8 is
// stopped only by the bit of the next version, one of version 5 or before
// by the bit of any later version, and NotVersion6 stops none.
bool InstanceOfFollows(const cObject& holder, int version)
{
    using namespace PropertyFlag;
    if (holder.Prototype() == nullptr)
        return false;
    const uint16_t flags = holder.PrototypeFlags();
    if (version <= 5)
        return (flags & (Version6 | Version7 | Version8 | Version9)) == 0;
    switch (version) {
    case 6:
        return (flags & Version7) == 0;
    case 7:
        return (flags & Version8) == 0;
    case 8:
        return (flags & Version9) == 0;
    default:
        return true;
    }
}

}  // namespace

bool cRun::Implements(const tObjectRef& prototype, const cValue& constructor, int& steps)
{
    for (const cValue& implemented : prototype->Interfaces) {
        if (++steps > MaxPrototypeSteps)
            return false;
        if (implemented.Is(eValueKind::Object) && implemented.AsObject() == constructor.AsObject())
            return true;
        tObjectRef above = PrototypeOfFunction(implemented);
        if (above != nullptr && Implements(above, constructor, steps))
            return true;
    }
    return false;
}

bool cRun::IsInstance(const cValue& object, const cValue& constructor)
{
    if (!object.Is(eValueKind::Object) || !constructor.Is(eValueKind::Object))
        return false;
    tObjectRef prototype = PrototypeOfFunction(constructor);
    const int version = Version();
    const cObject* holder = object.AsObject().get();
    for (int steps = 0; prototype != nullptr && InstanceOfFollows(*holder, version) && steps < MaxPrototypeSteps;
         ++steps) {
        const tObjectRef& current = holder->Prototype();
        if (current == prototype || Implements(current, constructor, steps))
            return true;
        holder = current.get();
    }
    return false;
}

std::optional<eFlow> cRun::DoObjectAction(uint8_t code)
{
    const int version = Version();
    switch (code) {
    case Action::InitObject: {
        // An object literal names Object as its constructor, hidden and
        // permanent, as objects the player makes do.
        auto object =
            std::make_shared<cObject>(eObjectKind::Object, PrototypeOf(*Interpreter.Globals, "Object", version));
        object->Define("constructor", Interpreter.Globals->Get("Object", version),
                       PropertyFlag::DontEnum | PropertyFlag::DontDelete, version);
        double count = ToInteger(Pop(), version);
        for (double i = 0; i < count && !Stack.empty(); ++i) {
            cValue value = Pop();
            SetMember(cValue::Object(object), ToString(Pop(), version), value);
        }
        return Continue(Push(cValue::Object(object)));
    }
    case Action::InitArray: {
        // An array literal names Array as its constructor, as object
        // literals name Object; no new made it, so it has no "__constructor__".
        cValue array = NewArray(PopArguments());
        array.AsObject()->Delete("__constructor__", version);
        array.AsObject()->Define("constructor", Interpreter.Globals->Get("Array", version),
                                 PropertyFlag::DontEnum | PropertyFlag::DontDelete, version);
        return Continue(Push(array));
    }
    case Action::Enumerate:
    case Action::Enumerate2: {
        // A null marks the end of the names, which follow it on the stack.
        cValue subject = code == Action::Enumerate ? Variable(ToString(Pop(), version)) : Pop();
        if (!Push(cValue::Null()))
            return eFlow::Abandon;
        if (subject.Is(eValueKind::Object)) {
            for (const std::string& name : ForInNames(*subject.AsObject(), version)) {
                if (!Push(cValue::String(name)))
                    return eFlow::Abandon;
            }
        }
        return eFlow::Next;
    }
    case Action::TargetPath: {
        // A clip's path in dot form ("_level0.stars"); anything else has none.
        cValue subject = Pop();
        cMovieClip* clip = subject.Is(eValueKind::Object) ? subject.AsObject()->Clip : nullptr;
        return Continue(Push(clip != nullptr ? cValue::String(DotPath(*clip)) : cValue()));
    }
    case Action::InstanceOf: {
        cValue constructor = Pop();
        cValue object = Pop();
        return Continue(Push(cValue::Boolean(IsInstance(object, constructor))));
    }
    case Action::CastOp: {
        cValue object = Pop();
        cValue constructor = Pop();
        return Continue(Push(IsInstance(object, constructor) ? object : cValue::Null()));
    }
    case Action::Extends: {
        // The subclass gets a new prototype that inherits the superclass's
        // and knows the superclass's constructor for "super", hidden; its
        // "constructor" is the one it inherits.
        cValue superclass = Pop();
        cValue subclass = Pop();
        if (subclass.Is(eValueKind::Object) && superclass.Is(eValueKind::Object)) {
            auto prototype = std::make_shared<cObject>(eObjectKind::Object, PrototypeOfFunction(superclass));
            prototype->Define("__constructor__", superclass, PropertyFlag::DontEnum | PropertyFlag::Version6,
                              version);
            subclass.AsObject()->Define("prototype", cValue::Object(prototype),
                                        PropertyFlag::DontEnum | PropertyFlag::DontDelete, version);
        }
        return eFlow::Next;
    }
    case Action::ImplementsOp: {
        tObjectRef prototype = PrototypeOfFunction(Pop());
        double count = ToInteger(Pop(), version);
        std::vector<cValue> interfaces;
        for (double i = 0; i < count && !Stack.empty(); ++i)
            interfaces.push_back(Pop());
        if (prototype != nullptr)
            prototype->Interfaces = std::move(interfaces);
        return eFlow::Next;
    }
    default:
        return std::nullopt;
    }
}
