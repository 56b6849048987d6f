// Names: variables through the scope chain (with objects and function
// variables, innermost first, then the target clip, then the special
// names, then the globals), members of objects and clips, and target paths.
// Actions: GetVariable, SetVariable, DefineLocal, DefineLocal2, Delete,
// Delete2, GetMember, SetMember.
#include <algorithm>

#include "player/actions/action_codes.h"
#include "player/actions/builtins/globals.h"
#include "player/actions/characters.h"
#include "player/actions/clip_paths.h"
#include "player/actions/clip_properties.h"
#include "player/actions/clip_reference.h"
#include "player/actions/conversions.h"
#include "player/actions/host_object.h"
#include "player/actions/interpreter_run.h"
#include "player/timeline/movie_clip.h"

namespace {

// "_parent", "_root" and "_level0" seen from clip; to version 4 movies
// these are names like any other.
bool ClipPathName(cMovieClip& clip, const std::string& name, int version, cValue& value)
{
    if (version < 5)
        return false;
    if (SameName(name, "_parent", version))
        value = ClipValue(ScriptParent(clip, version));
    else if (SameName(name, "_root", version) || SameName(name, "_level0", version))
        value = ClipValue(&RootOf(clip));
    else
        return false;
    return true;
}

// What a clip has beside its variables: child clips by instance name, its
// properties by name (_x, _currentframe, …) and the path names.
bool ClipMember(cMovieClip& clip, const std::string& name, int version, cValue& value)
{
    if (cMovieClip* child = ScriptChild(clip, name, version)) {
        value = ClipValue(child);
        return true;
    }
    // Version 5 movies cannot reach text fields: a field's name finds the
    // clip it is in.
    if (tObjectRef field = clip.TextFieldNamed(name)) {
        value = version > 5 ? cValue::Object(field) : ClipValue(&clip);
        return true;
    }
    // Named shapes, static texts and bitmaps have no object of their own:
    // their names find the clip they are in.
    if (clip.GraphicNamed(name)) {
        value = ClipValue(&clip);
        return true;
    }
    // A clip taken off the stage has no properties any more.
    int property = clip.OnStage() ? ClipPropertyNamed(name) : -1;
    if (property >= 0) {
        value = GetClipProperty(clip, property, version);
        return true;
    }
    return ClipPathName(clip, name, version, value);
}

}  // namespace

namespace {

// Where "path:name" or "path.name" splits into the object's path and the
// member's name: at the last ":" or "."; npos for names without a path.
size_t MemberSplit(const std::string& name)
{
    return name.find_last_of(".:");
}

bool IsClip(const cValue& value)
{
    return value.Is(eValueKind::Object) && value.AsObject()->Clip != nullptr;
}

// The name a member action gives: a text as it is, without a copy; any
// other value as convert makes it text (in made).
const std::string& MemberName(const cValue& key, const cConverter& convert, std::string& made)
{
    if (key.Is(eValueKind::String))
        return key.AsString();
    made = convert.Text(key);
    return made;
}

}  // namespace

bool cRun::SpecialName(const std::string& name, cValue& value)
{
    const int version = Version();
    // To version 4 movies these are names like any other.
    if (version < 5)
        return false;
    // Calls keep "this" among their variables; one found nowhere in a call
    // is the clip from version 6 on and undefined before.
    if (SameName(name, "this", version))
        value = Callee == nullptr ? This : version >= 6 ? ClipValue(&Here()) : cValue();
    else if (version >= 6 && SameName(name, "_global", version))  // movies of version 6 on have it
        value = cValue::Object(Interpreter.Globals);
    else if (Callee != nullptr && SameName(name, "super", version))
        value = SuperObject();
    else
        return ClipPathName(Here(), name, version, value);
    return true;
}

cMovieClip& cRun::VariablesClip()
{
    // Reading, writing, defining and deleting all choose the clip here, so they agree on where a
    // variable lives when the current clip has left the stage.
    cMovieClip& clip = Here();
    return clip.OnStage() ? clip : MainTimelineOf(clip);
}

cValue cRun::PlainVariable(const std::string& name)
{
    cValue value;
    for (auto scope = Scopes.rbegin(); scope != Scopes.rend(); ++scope) {
        if (FindMember(cValue::Object(*scope), name, value))
            return value;
    }
    if (FindMember(cValue::Object(VariablesClip().Variables), name, value) || SpecialName(name, value))
        return value;
    // Version 4 movies have no global objects.
    return Version() >= 5 ? Interpreter.Globals->Get(name, Version()) : cValue();
}

cValue cRun::Variable(const std::string& name)
{
    // A name with a path is the member of the object the path names; a
    // path of slashes alone names a clip, or else is a plain name.
    size_t split = MemberSplit(name);
    if (split == std::string::npos) {
        cValue clip = name.find('/') != std::string::npos ? SlashPathClip(name) : cValue();
        return clip.Is(eValueKind::Object) ? clip : PlainVariable(name);
    }
    if (split == 0)
        return cValue();  // an empty path names no object
    std::string member = name.substr(split + 1);
    return PathValue(name.substr(0, split), &member);
}

bool cRun::PathMember(const std::string& name, cValue& value, cValue& holder)
{
    size_t split = MemberSplit(name);
    if (split == std::string::npos || split == 0)
        return false;
    std::string member = name.substr(split + 1);
    value = PathValue(name.substr(0, split), &member, &holder);
    return true;
}

void cRun::SetVariable(const std::string& name, const cValue& value)
{
    // Slashes alone make no path here: such a name is set as it is. An
    // empty path before the member names no object.
    size_t split = MemberSplit(name);
    if (split != std::string::npos) {
        if (split > 0)
            SetMember(PathValue(name.substr(0, split)), name.substr(split + 1), value);
        return;
    }
    tObjectRef scope = ScopeAssigned(name);
    SetMember(cValue::Object(scope != nullptr ? scope : VariablesClip().Variables), name, value);
}

tObjectRef cRun::ScopeAssigned(const std::string& name)
{
    // A name that an object of the scope chain only inherits is not its own
    // to assign, nor is a clip's child; a clip's properties (_x, …) are.
    for (auto scope = Scopes.rbegin(); scope != Scopes.rend(); ++scope) {
        if ((*scope)->Has(name, Version()) || ((*scope)->Clip != nullptr && ClipPropertyNamed(name) >= 0))
            return *scope;
    }
    return nullptr;
}

tObjectRef cRun::ScopeHolding(const std::string& name)
{
    // The value found is thrown away, but the search is a full one: names inherited from
    // prototypes count, and a getter may run.
    cValue found;
    for (auto scope = Scopes.rbegin(); scope != Scopes.rend(); ++scope) {
        if (FindMember(cValue::Object(*scope), name, found))
            return *scope;
    }
    return nullptr;
}

void cRun::DefineLocal(const std::string& name, const cValue* value)
{
    if (name.empty())
        return;
    // Outside functions, local variables are the clip's, set as its members
    // are: through setters, its prototypes' too. One that the clip or its
    // prototypes have already is not made again. A function's locals are
    // members of its own object too: "var __proto__ = o" gives that object
    // a prototype, which the names of the function's scope are looked up in.
    if (Locals == nullptr) {
        const tObjectRef& variables = VariablesClip().Variables;
        if (value != nullptr)
            SetMember(cValue::Object(variables), name, *value);
        else if (!variables->Has(name, Version()) && variables->Lookup(name, Version()) == nullptr)
            variables->Set(name, cValue(), Version());
    } else if (value != nullptr)
        SetMember(cValue::Object(Locals), name, *value);
    else if (!Locals->Has(name, Version()))
        Locals->Set(name, cValue(), Version());
}

bool cRun::DeleteVariable(const std::string& name)
{
    // The first object of the scope chain that has the name, _global last,
    // loses it unless it may not be deleted there.
    const int version = Version();
    for (auto scope = Scopes.rbegin(); scope != Scopes.rend(); ++scope) {
        if ((*scope)->Has(name, version))
            return (*scope)->Delete(name, version);
    }
    cObject& variables = *VariablesClip().Variables;
    if (variables.Has(name, version))
        return variables.Delete(name, version);
    return Interpreter.Globals->Delete(name, version);
}

cValue cRun::PathValue(const std::string& path, const std::string* member, cValue* holder)
{
    // Each place the first name may start from is tried in turn until the
    // path leads to an object, or, with a member, to a value defined there.
    cValue result;
    auto leads = [&](const cValue& found) {
        if (member == nullptr)
            result = found;
        else
            result = found.Is(eValueKind::Object) ? Member(found, *member) : cValue();
        if (holder != nullptr)
            *holder = found;
        return member != nullptr ? !result.Is(eValueKind::Undefined) : result.Is(eValueKind::Object);
    };
    sPathSteps steps = SplitTargetPath(path);
    if (steps.FromRoot || steps.Names.empty() || steps.Names[0] == ParentStep) {
        // A first ".." steps up from the innermost clip of the scope chain.
        leads(WalkPath(ClipValue(steps.FromRoot ? &RootOf(Here()) : &InnermostClip()), steps.Names, 0));
        return result;
    }
    const std::string& first = steps.Names[0];
    cValue start;
    for (auto scope = Scopes.rbegin(); scope != Scopes.rend(); ++scope) {
        if (FindMember(cValue::Object(*scope), first, start) &&
            leads(WalkPath(PathStep(cValue::Object(*scope), first), steps.Names, 1)))
            return result;
    }
    // From the clip, the path walks into children before variables.
    if (((start = PathStep(ClipValue(&VariablesClip()), first)).Is(eValueKind::Object) ||
         SpecialName(first, start)) &&
        leads(WalkPath(start, steps.Names, 1)))
        return result;
    leads(WalkPath(Interpreter.Globals->Get(first, Version()), steps.Names, 1));
    return result;
}

cValue cRun::WalkPath(cValue start, const std::vector<std::string>& names, size_t from)
{
    cValue current = std::move(start);
    for (size_t i = from; i < names.size() && current.Is(eValueKind::Object); ++i) {
        if (names[i] == ParentStep) {
            cMovieClip* clip = current.AsObject()->Clip;
            current = ClipValue(clip != nullptr ? ScriptParent(*clip, Version()) : nullptr);
        } else {
            current = PathStep(current, names[i]);
        }
    }
    return current.Is(eValueKind::Object) ? current : cValue();
}

cValue cRun::SlashPathClip(const std::string& path)
{
    size_t at = path[0] == '/' ? 1 : 0;
    cValue current = ClipValue(at == 1 ? &RootOf(Here()) : &Here());
    while (at < path.size() && IsClip(current)) {
        size_t end = std::min(path.find('/', at), path.size());
        if (end == at)
            return cValue();  // "a//b" names nothing
        current = PathStep(current, path.substr(at, end - at));
        at = end + 1;
    }
    return IsClip(current) ? current : cValue();
}

cMovieClip& cRun::InnermostClip()
{
    for (auto scope = Scopes.rbegin(); scope != Scopes.rend(); ++scope) {
        if ((*scope)->Clip != nullptr)
            return *(*scope)->Clip;
    }
    return Here();
}

cValue cRun::PathStep(const cValue& current, const std::string& name)
{
    cMovieClip* clip = current.Is(eValueKind::Object) ? current.AsObject()->Clip : nullptr;
    if (cMovieClip* child = clip != nullptr ? ScriptChild(*clip, name, Version()) : nullptr)
        return ClipValue(child);
    return Member(current, name);
}

cValue cRun::TargetValue(const std::string& path, cMovieClip& start)
{
    // A target walks the display list alone: no with object, function
    // variable or global starts it, and "this" is no clip's name.
    sPathSteps steps = SplitTargetPath(path);
    return WalkPath(ClipValue(steps.FromRoot ? &RootOf(start) : &start), steps.Names, 0);
}

cMovieClip* cRun::TargetClip(const std::string& path, cMovieClip& start)
{
    cValue value = TargetValue(path, start);
    // A value that held a clip now gone names the clip at its place, if any.
    tObjectRef object = value.Is(eValueKind::Object) ? ReachedObject(value.AsObject()) : nullptr;
    return object != nullptr ? object->Clip : nullptr;
}

bool cRun::MemberThroughReplacedConstructor(const cValue& subject, const std::string& name, cValue& value)
{
    const char* constructor = PrimitiveConstructor(subject.Kind());
    if (constructor == nullptr)
        return false;
    cValue global = Interpreter.Globals->Get(constructor, Version());
    if (global.Is(eValueKind::Object) && global.AsObject()->Native)
        return false;
    value = cValue();
    cValue made;
    if (global.Is(eValueKind::Object) && Construct(global, {subject}, made) == eFlow::Next &&
        made.Is(eValueKind::Object))
        FindMember(made, name, value);
    return true;
}

bool cRun::FindMember(const cValue& subject, const std::string& name, cValue& value)
{
    const int version = Version();
    if (!subject.Is(eValueKind::Object)) {
        if (version >= 6 && MemberThroughReplacedConstructor(subject, name, value))
            return !value.Is(eValueKind::Undefined);
        if (subject.Is(eValueKind::String) && SameName(name, "length", version)) {
            value = cValue::Number(TextLength(subject.AsString(), version));
            return true;
        }
        const char* constructor = PrimitiveConstructor(subject.Kind());
        if (constructor == nullptr)
            return false;
        tObjectRef prototype = PrototypeOf(*Interpreter.Globals, constructor, version);
        const cValue* found = prototype != nullptr ? prototype->Lookup(name, version) : nullptr;
        if (found != nullptr)
            value = *found;
        return found != nullptr;
    }
    // A gone clip's members are those of the clip at its place, if any.
    if (IsGoneClip(*subject.AsObject())) {
        tObjectRef now = ReachedObject(subject.AsObject());
        return now != nullptr && FindMember(cValue::Object(now), name, value);
    }
    const tObjectRef& object = subject.AsObject();
    if (SameName(name, "__proto__", version)) {
        const bool seen = object->HasPrototypeProperty() && !HiddenFromVersion(object->PrototypeFlags(), version);
        value = seen ? object->PrototypeValue() : cValue();
        return seen;
    }
    const cObject::sProperty* accessorProperty;
    const cObject* holder;
    if (const cValue* own = object->Resolve(name, version, true, accessorProperty, holder)) {
        value = *own;
        return true;
    }
    if (accessorProperty != nullptr) {
        value = GetThroughAccessors(object, name, accessorProperty->Accessors);
        return true;
    }
    if (object->Host != nullptr && object->Host->Get(name, version, value))
        return true;
    if (object->Clip != nullptr && ClipMember(*object->Clip, name, version, value))
        return true;
    if (object->Code != nullptr && SameName(name, "prototype", version)) {
        value = cValue::Object(PrototypeOfFunction(subject));
        return true;
    }
    const cObject* prototype = object->PrototypeFor(version);
    const cValue* inherited =
        prototype != nullptr ? prototype->Resolve(name, version, false, accessorProperty, holder) : nullptr;
    if (inherited != nullptr) {
        value = *inherited;
        return true;
    }
    if (accessorProperty != nullptr) {
        value = GetThroughAccessors(object, name, accessorProperty->Accessors);
        return true;
    }
    return Resolved(object, name, value);
}

cValue cRun::Member(const cValue& subject, const std::string& name)
{
    cValue value;
    // The result is dropped, so a missing member reads as undefined. Code that must know the
    // difference calls FindMember.
    FindMember(subject, name, value);
    return value;
}

void cRun::SetMember(const cValue& subject, const std::string& name, const cValue& value)
{
    // No object has a member of the empty name: setting one does nothing.
    if (!subject.Is(eValueKind::Object) || name.empty())
        return;
    if (IsGoneClip(*subject.AsObject())) {
        if (tObjectRef now = ReachedObject(subject.AsObject()))
            SetMember(cValue::Object(now), name, value);
        return;
    }
    const int version = Version();
    const tObjectRef& object = subject.AsObject();
    if (SameName(name, "__proto__", version)) {
        // A "__proto__" made anew (or over one hidden from this version) is
        // a plain property; a read-only one stays.
        if (!object->HasPrototypeProperty() || HiddenFromVersion(object->PrototypeFlags(), version))
            object->SetPrototypeFlags(0);
        else if (object->PrototypeFlags() & PropertyFlag::ReadOnly)
            return;
        object->AssignPrototype(value);
        return;
    }
    if (object->Host != nullptr && object->Host->Set(name, value, version))
        return;
    int property = object->Clip != nullptr ? ClipPropertyNamed(name) : -1;
    // Objects set properties through their valueOf.
    if (property >= 0)
        SetClipProperty(*object->Clip, property, value.Is(eValueKind::Object) ? Convert.Primitive(value) : value,
                        version);
    else
        AssignMember(object, name, value);
}

std::optional<eFlow> cRun::DoNameAction(uint8_t code)
{
    const int version = Version();
    switch (code) {
    // Names that are objects are their toString's text.
    case Action::GetVariable: {
        std::string name = Text(Pop());
        return Finish(Variable(name));
    }
    case Action::SetVariable: {
        cValue value = Pop();
        std::string name = Text(Pop());
        eFlow flow = TakePending();
        if (flow == eFlow::Next)
            SetVariable(name, value);
        return flow;
    }
    case Action::DefineLocal: {
        cValue value = Pop();
        DefineLocal(ToString(Pop(), version), &value);
        return eFlow::Next;
    }
    case Action::DefineLocal2:
        DefineLocal(ToString(Pop(), version), nullptr);
        return eFlow::Next;
    case Action::Delete2:
        return Continue(Push(cValue::Boolean(DeleteVariable(ToString(Pop(), version)))));
    case Action::Delete: {
        std::string name = Convert.Text(Pop());
        cValue object = Pop();
        return Finish(cValue::Boolean(object.Is(eValueKind::Object) && object.AsObject()->Delete(name, version)));
    }
    case Action::GetMember: {
        cValue key = Pop();
        std::string made;
        const std::string& name = MemberName(key, Convert, made);
        cValue object = Pop();
        return Finish(Member(object, name));
    }
    case Action::SetMember: {
        cValue value = Pop();
        cValue key = Pop();
        std::string made;
        const std::string& name = MemberName(key, Convert, made);
        cValue object = Pop();
        eFlow flow = TakePending();
        if (flow == eFlow::Next)
            SetMember(object, name, value);
        return flow;
    }
    default:
        return std::nullopt;
    }
}
