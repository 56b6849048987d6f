#pragma once
// The parts AddStandardObjects puts together, one file each, and what they
// share. Prototypes, Function.prototype too, inherit Object.prototype and
// native functions inherit Function.prototype; nothing refers back from a
// prototype to its constructor. Function.prototype and the methods of
// Object.prototype hold each other: the interpreter empties them when the
// movie ends.
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "player/actions/builtins/member_table.h"
#include "player/actions/native.h"
#include "player/actions/value.h"

// Makes the arrays natives return. It holds Array.prototype weakly: the
// methods on that prototype hold a maker and must not keep it alive.
class cArrayMaker {
public:
    explicit cArrayMaker(const tObjectRef& prototype) : Prototype(prototype) {}
    tObjectRef Make() const;
    // At most MaxMadeElements of values.
    tObjectRef Make(const std::vector<cValue>& values) const;
    // An empty array as an array literal of a script makes it, naming the
    // global Array of globals, as it is now, as its constructor.
    tObjectRef MakeLiteral(const std::weak_ptr<cObject>& globals, int version) const;

private:
    std::weak_ptr<cObject> Prototype;
};

// The natives of numbered members, by group and index, for ASnative.
class cNumberedNatives {
public:
    void Add(uint16_t group, uint16_t index, const tNativeFunction& native) { Natives[Key(group, index)] = native; }
    // What the indexes of group that name no member run (Math's give NaN).
    void AddGroup(uint16_t group, const tNativeFunction& others) { Groups[group] = others; }
    // Empty when no member has those numbers and the group has no others.
    tNativeFunction Find(double group, double index) const;

private:
    static uint32_t Key(uint16_t group, uint16_t index) { return static_cast<uint32_t>(group) << 16 | index; }
    std::map<uint32_t, tNativeFunction> Natives;
    std::map<uint16_t, tNativeFunction> Groups;
};

// Where the parts add their objects, and how: every member through a table
// given to Declare.
struct sBuiltins {
    cObject& Globals;
    int Version;
    tObjectRef ObjectPrototype;
    tObjectRef FunctionPrototype;
    tObjectRef ArrayPrototype;
    // Made first, empty, so that every native function can name it as its
    // "constructor"; AddObjectAndFunction gives it its code.
    tObjectRef FunctionConstructor;
    // Made first too, for the global objects (Math, Key, …) that name it as
    // their "constructor"; AddObjectConstructor gives it its code.
    tObjectRef ObjectConstructor = std::make_shared<cObject>(eObjectKind::Function);
    // What Declare has seen of numbered members.
    std::shared_ptr<cNumberedNatives> Numbered = std::make_shared<cNumberedNatives>();
    // The global object again, held weakly, for natives that look up
    // globals when they run; empty for the parts BuiltinsOf finds.
    std::weak_ptr<cObject> GlobalsHandle;

    // Adds the members to object, in the table's order. A member whose
    // version bits hide it from this movie's version is there all the same,
    // as the reference has it: ASSetPropFlags can clear the bits.
    void Declare(cObject& object, const tMembers& members) const;
    // Makes every own member of object read-only, hidden and permanent, its
    // __proto__ too, as the reference locks some classes once they are made.
    void Lock(cObject& object) const;
    // Gives every own member of object, its constructor and __proto__ too,
    // the attributes and version bits of flags, as the reference's
    // ASSetPropFlags(object, null, flags) does to some prototypes once
    // they are made.
    void Restrict(cObject& object, uint16_t flags) const;
    // A native function: it inherits Function.prototype and has Function as
    // its "constructor", both hidden and permanent.
    tObjectRef Function(tNativeFunction native) const;
    // A global object, such as Math, that inherits Object.prototype and
    // names Object as its constructor, hidden and permanent.
    cObject& GlobalObject(const char* name) const;
    // A global constructor with its "prototype", whose "constructor" it is;
    // returns the constructor. The global is hidden; flags may add versions.
    cObject& Constructor(const char* name, tNativeFunction native, const tObjectRef& prototype,
                         uint16_t flags = Member::Hidden) const;
    // The same, kept by owner (a package) rather than the global object.
    cObject& Constructor(cObject& owner, const char* name, tNativeFunction native, const tObjectRef& prototype,
                         uint16_t flags = Member::Hidden) const;
    // Names constructor as owner's member, linked with its prototype both
    // ways, as Constructor does.
    cObject& Publish(cObject& owner, const char* name, const tObjectRef& constructor, const tObjectRef& prototype,
                     uint16_t flags = Member::Hidden) const;
    // A new prototype that inherits Object.prototype.
    tObjectRef Prototype() const;
    // The global package object a path names ({"flash", "geom"} for
    // flash.geom), made where it is missing.
    cObject& Package(std::initializer_list<const char*> path) const;
};

// The parts a global object was made with, found in it again, for members
// declared once it is made (the interval functions, which need the
// player's timers). Numbered members declared through it are not handed
// out by ASnative.
sBuiltins BuiltinsOf(cObject& globals, int version);

// What sBuiltins::Restrict and Lock do, for objects locked as they are
// made (by the constructors of Color and System.Product).
void AddToEveryMember(cObject& object, uint16_t flags, int version);
void LockMembers(cObject& object, int version);

// Whether a constructor runs for `new`: the interpreter then passes a fresh
// object made from the constructor's prototype as "this".
bool IsConstruction(const sNativeCall& call, const tObjectRef& prototype);
// For the constructors of String, Number and Boolean: under `new`, "this"
// keeps value as what it stands for. Returns whether it did.
bool KeepIfConstructing(const sNativeCall& call, const tObjectRef& prototype, const cValue& value);
// "this" when it is an object of that kind, else null.
cObject* ThisObject(const sNativeCall& call, eObjectKind kind);
// "this" when it is of that kind or a String, Number or Boolean object
// standing for one; otherwise "this" converted to that kind.
cValue ThisPrimitive(const sNativeCall& call, eValueKind kind);

// A number from 0 to limit - 1 (limit above 0) from the random hook, or
// from a generator of the player's own when the hook is empty.
uint32_t DrawRandom(const sScriptHooks& hooks, uint32_t limit);

void AddObjectAndFunction(const sBuiltins& builtins);
void AddObjectMethods(const sBuiltins& builtins);
void AddNumberAndBoolean(const sBuiltins& builtins);
void AddStringObject(const sBuiltins& builtins);
void AddArrayObject(const sBuiltins& builtins);
void AddMathObject(const sBuiltins& builtins);
void AddDateObject(const sBuiltins& builtins);
void AddErrorObject(const sBuiltins& builtins);
void AddGlobalFunctions(const sBuiltins& builtins);
void AddInputObjects(const sBuiltins& builtins);
void AddAsBroadcaster(const sBuiltins& builtins);
// Makes object a broadcaster as AsBroadcaster.initialize does, its members
// with those attributes and version bits.
constexpr uint16_t BroadcasterFlags = Member::HiddenPermanent | Member::From6;
void MakeBroadcaster(const sBuiltins& builtins, cObject& object, uint16_t flags = BroadcasterFlags);
void AddXmlObjects(const sBuiltins& builtins);
// After XML and Array.
void AddXmlSocket(const sBuiltins& builtins);
void AddLoadVars(const sBuiltins& builtins);
void AddFileReferences(const sBuiltins& builtins);
void AddSharedObject(const sBuiltins& builtins);
void AddExternalInterface(const sBuiltins& builtins);
void AddGeometryObjects(const sBuiltins& builtins);
void AddGeometryRecords(const sBuiltins& builtins);
void AddFilterObjects(const sBuiltins& builtins);
// After the other filters and flash.geom.
void AddDisplacementMapFilter(const sBuiltins& builtins);
void AddBitmapDataObject(const sBuiltins& builtins);
void AddSoundObject(const sBuiltins& builtins);
void AddNetConnection(const sBuiltins& builtins);
void AddSystemObject(const sBuiltins& builtins);
void AddContextMenus(const sBuiltins& builtins);
void AddPrintJob(const sBuiltins& builtins);
// After AsBroadcaster.
void AddMovieClipLoader(const sBuiltins& builtins);
void AddLocalConnection(const sBuiltins& builtins);
void AddVideoObject(const sBuiltins& builtins);
void AddColorObject(const sBuiltins& builtins);
void AddButtonObject(const sBuiltins& builtins);
// Last, as it wraps values in the objects of String, Number and Boolean.
void AddObjectConstructor(const sBuiltins& builtins);
