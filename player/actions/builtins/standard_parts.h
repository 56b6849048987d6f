#pragma once
// The parts AddStandardObjects puts together, one file each, and what they
// share. Prototypes, Function.prototype too, inherit Object.prototype and
// native functions inherit Function.prototype; nothing refers back from a
// prototype to its constructor. Function.prototype and the methods of
// Object.prototype hold each other: the interpreter empties them when the
// movie ends.
#include <initializer_list>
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

private:
    std::weak_ptr<cObject> Prototype;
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

    // Adds the members to object, in the table's order.
    void Declare(cObject& object, const tMembers& members) const;
    // A native function: it inherits Function.prototype and has Function as
    // its "constructor", both hidden and permanent.
    tObjectRef Function(tNativeFunction native) const;
    void Method(cObject& object, const char* name, tNativeFunction native) const;
    void Constant(cObject& object, const char* name, cValue value) const;
    // A global object, such as Math, that inherits Object.prototype.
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
// Makes object a broadcaster as AsBroadcaster.initialize does.
void MakeBroadcaster(const sBuiltins& builtins, cObject& object);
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
void AddBitmapDataObject(const sBuiltins& builtins);
void AddSoundObject(const sBuiltins& builtins);
void AddNetConnection(const sBuiltins& builtins);
void AddSystemObject(const sBuiltins& builtins);
void AddContextMenus(const sBuiltins& builtins);
void AddPrintJob(const sBuiltins& builtins);
void AddColorObject(const sBuiltins& builtins);
void AddButtonObject(const sBuiltins& builtins);
// Last, as it wraps values in the objects of String, Number and Boolean.
void AddObjectConstructor(const sBuiltins& builtins);
