#pragma once
// The values the action interpreter works with: undefined, null, booleans,
// numbers, 8-bit strings and references to objects. An object is a list of
// named properties with a prototype to look names up in when the object
// itself lacks them. Names compare without regard to ASCII case in movies
// before version 7 and exactly from version 7 on, so every lookup takes the
// movie's file version.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class cObject;
class cHostObject;
class cMovieClip;
class cValue;
struct sNativeCall;
using tObjectRef = std::shared_ptr<cObject>;
// A function of the player itself (see native.h).
using tNativeFunction = std::function<cValue(sNativeCall& call)>;

// In the order of the alternatives in cValue's variant.
enum class eValueKind { Undefined, Null, Boolean, Number, String, Object };

class cValue {
public:
    cValue() = default;  // undefined
    static cValue Null() { return cValue(std::in_place_type<sNull>, sNull{}); }
    static cValue Boolean(bool value) { return cValue(std::in_place_type<bool>, value); }
    // Every NaN made is a value of its own, told apart by its bits: two NaNs
    // are equal only when one is a copy of the other, as in the reference.
    static cValue Number(double value)
    {
        return cValue(std::in_place_type<double>, std::isnan(value) ? DistinctNaN() : value);
    }
    static cValue String(std::string value) { return cValue(std::in_place_type<std::string>, std::move(value)); }
    // A null reference makes null.
    static cValue Object(tObjectRef value);

    eValueKind Kind() const { return static_cast<eValueKind>(Data.index()); }
    bool Is(eValueKind kind) const { return Kind() == kind; }

    // The payload of the value's own kind; false, 0, "" or null for another
    // kind. Inline: the interpreter asks for them at nearly every action.
    bool AsBoolean() const
    {
        const bool* value = std::get_if<bool>(&Data);
        return value && *value;
    }
    double AsNumber() const
    {
        const double* value = std::get_if<double>(&Data);
        return value ? *value : 0;
    }
    const std::string& AsString() const
    {
        const std::string* value = std::get_if<std::string>(&Data);
        static const std::string empty;
        return value ? *value : empty;
    }
    const tObjectRef& AsObject() const
    {
        const tObjectRef* value = std::get_if<tObjectRef>(&Data);
        static const tObjectRef none;
        return value ? *value : none;
    }

private:
    static double DistinctNaN();
    struct sNull {};
    using tData = std::variant<std::monostate, sNull, bool, double, std::string, tObjectRef>;
    // The payload is moved (or copied) into place once.
    template <typename T, typename Payload>
    cValue(std::in_place_type_t<T> kind, Payload&& value) : Data(kind, std::forward<Payload>(value))
    {
    }
    tData Data;
};

// What an object is for typeof and for its text: plain objects, functions
// (which the interpreter can call), movie clips, arrays (whose "length"
// follows their elements) and dates.
enum class eObjectKind { Object, Function, MovieClip, Array, Date };

// Bounds that keep hostile scripts within memory: the longest text an
// operation makes (longer results are cut there) and the most elements a
// native function stores in an array it fills.
constexpr size_t MaxTextLength = 1u << 20;
constexpr size_t MaxMadeElements = 1u << 18;
// Array lengths and indexes stay below 2^32 - 1.
constexpr double MaxArrayLength = 4294967295.0;

// Appends more to text as far as MaxTextLength allows; false when it cut.
bool AppendBounded(std::string& text, const std::string& more);

// The code of a function a script defined: its actions (inside the
// movie's data, which outlives every object) and parameter names.
struct sFunctionCode {
    const uint8_t* Actions = nullptr;
    size_t Length = 0;
    std::vector<std::string> Parameters;
};

// What a property allows, as ASSetPropFlags sets it: DontEnum hides it
// from for-in, DontDelete keeps delete from removing it, ReadOnly keeps
// assignments from changing it. The version bits hide it from movies older
// than that file version, as if it were not there (for-in still lists it);
// NotVersion6 hides it from movies of version 6 alone.
namespace PropertyFlag {
constexpr uint16_t DontEnum = 0x1, DontDelete = 0x2, ReadOnly = 0x4;
constexpr uint16_t Version6 = 0x80, NotVersion6 = 0x100, Version7 = 0x400, Version8 = 0x1000, Version9 = 0x2000,
                   Version10 = 0x4000;
constexpr uint16_t VersionBits = Version6 | NotVersion6 | Version7 | Version8 | Version9 | Version10;
}  // namespace PropertyFlag

// Whether a property with these flags is hidden from movies of version.
bool HiddenFromVersion(uint16_t flags, int version);

// The functions a property added with addProperty calls instead of reading
// or writing its value; the value they stand in front of, which reads and
// writes reach when the functions are not called (it keeps the last value
// assigned); and how many of their calls (with those of the property's
// watcher) are running now, to bound their recursion.
struct sAccessors {
    cValue Getter;
    cValue Setter;
    cValue Value;
    int Running = 0;
};

// A function watch() put on a property name: it is called with the name, the
// old value, the new one and UserData, and what it returns is assigned.
struct sWatcher {
    std::string Name;
    cValue Callback;
    cValue UserData;
    int Running = 0;
};

// Objects referring to one another in a cycle keep each other alive until
// the interpreter clears one of the references.
// Where a clip stood: the object of the main timeline it was on and the
// names its clip and each clip above it were placed under, from the main
// timeline down. A later rename does not change the names.
struct sClipPlace {
    std::weak_ptr<cObject> Root;
    std::vector<std::string> Names;
};

class cObject {
public:
    // A function's "__proto__" is hidden from movies before version 6 as
    // well: to them functions inherit nothing, not even from Object.prototype.
    explicit cObject(eObjectKind kind = eObjectKind::Object, tObjectRef prototype = nullptr)
        : ObjectKind(kind), Proto(std::move(prototype)), ProtoPresent(Proto != nullptr)
    {
        if (kind == eObjectKind::Function)
            ProtoFlags |= PropertyFlag::Version6;
    }

    eObjectKind Kind() const { return ObjectKind; }
    bool IsCallable() const { return Code != nullptr || Native != nullptr; }

    // The __proto__ reference that Get follows.
    const tObjectRef& Prototype() const { return Proto; }
    // Makes prototype the value of "__proto__"; null takes the property away.
    void SetPrototype(tObjectRef prototype)
    {
        ProtoPresent = prototype != nullptr;
        Proto = std::move(prototype);
        ProtoOther = cValue();
    }
    // The "__proto__" property holds any value a script assigns; only an
    // object is followed, so that after a string or a number lookups find
    // nothing inherited, while reading "__proto__" gives the value back.
    bool HasPrototypeProperty() const { return ProtoPresent; }
    cValue PrototypeValue() const { return Proto != nullptr ? cValue::Object(Proto) : ProtoOther; }
    void AssignPrototype(const cValue& value);
    // The flags of the "__proto__" property while there is one: hidden and
    // not deletable unless ASSetPropFlags changes them. Deleting the property
    // takes the reference away.
    uint16_t PrototypeFlags() const { return ProtoFlags; }
    // The prototype that movies of version see, or null.
    const cObject* PrototypeFor(int version) const
    {
        return (ProtoFlags & PropertyFlag::VersionBits) && HiddenFromVersion(ProtoFlags, version) ? nullptr
                                                                                                    : Proto.get();
    }
    void SetPrototypeFlags(uint16_t flags) { ProtoFlags = flags; }

    struct sProperty {
        std::string Name;
        cValue Value;  // of a plain property
        uint16_t Flags = 0;
        uint32_t Made = 0;  // when it was made, among the object's properties and elements
        std::shared_ptr<sAccessors> Accessors;  // null for plain properties
    };

    // The object's own property record, hidden ones included, or null. The
    // pointer holds until the object's properties change.
    const sProperty* FindProperty(const std::string& name, int version) const;
    sProperty* FindProperty(const std::string& name, int version);
    bool HasAccessorProperties() const { return HasAccessors; }
    // The record of a property this object or one of its prototypes has and
    // movies of version see, or null; holder is set to the object having it.
    // Looks name up on this object (and its prototypes unless ownOnly) as
    // movies of version see it: the first object having it gives the value
    // of its plain property, or (returning null) its record with accessors
    // in accessorProperty and itself in holder.
    const cValue* Resolve(const std::string& name, int version, bool ownOnly, const sProperty*& accessorProperty,
                          const cObject*& holder) const;

    // The value of the object's own plain property that version sees, or null.
    const cValue* Find(const std::string& name, int version) const;
    // Whether the object has an own property (plain or with accessors) that version sees.
    bool Has(const std::string& name, int version) const;
    // The plain property of this object or, failing that, of its
    // prototypes; null (Lookup) or undefined (Get) when none has it.
    const cValue* Lookup(const std::string& name, int version) const;
    cValue Get(const std::string& name, int version) const;
    // Sets an own property's value; one that exists keeps the spelling it
    // was made with and its flags. One hidden from version
    // is seen by every version from then on, its other flags kept.
    void Set(const std::string& name, cValue value, int version);
    // Sets an own property's value and flags, whether it is read-only or not.
    void Define(const std::string& name, cValue value, uint16_t flags, int version);
    // Gives an own property accessors, keeping its value; makes it when there is none.
    void SetAccessors(const std::string& name, cValue getter, cValue setter, int version);
    // Returns whether there was such an own property that could go
    // (DontDelete ones stay). Hidden ones go too, "__proto__" among them.
    bool Delete(const std::string& name, int version);
    // The flags of an own property of any kind (plain or with accessors, an
    // array's element or length, "__proto__"), or null when there is none.
    const uint16_t* OwnFlags(const std::string& name, int version) const;
    uint16_t* OwnFlags(const std::string& name, int version);
    // The own property names in the order they were made, an array's
    // elements among the others. Enumerable leaves out DontEnum ones.
    std::vector<std::string> Names() const;
    std::vector<std::string> EnumerableNames() const;
    // Every value the object holds: elements, property values, accessors,
    // watchers and what it stands for.
    std::vector<cValue> HeldValues() const;
    // Empties the object: properties, elements, watchers, prototype and code.
    void Clear();

    // Watchers by property name; an empty list costs assignments nothing.
    const std::vector<std::shared_ptr<sWatcher>>& Watchers() const { return WatcherList; }
    std::shared_ptr<sWatcher> FindWatcher(const std::string& name, int version) const;
    void Watch(const std::string& name, cValue callback, cValue userData, int version);
    // Returns whether there was a watcher of that name.
    bool Unwatch(const std::string& name, int version);

    // Arrays. Elements live by index apart from the other properties, so
    // that a large length costs nothing: only the elements written are kept.
    // Each has its flags and the time it was made, which orders it among the
    // other properties as for-in lists them. Writing an element at or past
    // the length makes the length one more than its index; a shorter length
    // drops the elements beyond it but the permanent ones.
    struct sElement {
        sElement() = default;
        sElement(cValue value) : Value(std::move(value)) {}
        cValue Value;
        uint16_t Flags = 0;
        uint32_t Made = 0;
    };
    using tElements = std::map<uint32_t, sElement>;
    const tElements& Elements() const { return ArrayElements; }
    // The value of the element at index, or null when there is none.
    const cValue* Element(double index) const;
    // The number of elements the length counts: the "length" as an integer,
    // 0 when it is below 0 or no number.
    double Length() const { return ArrayCount; }
    // The flags of the "length" property: hidden and permanent unless
    // ASSetPropFlags changes them (see OwnFlags).
    uint16_t LengthFlags() const { return ArrayLengthFlags; }
    // Makes the "length" the value a script assigns, which it keeps as it
    // is (a negative number, a text); the count is what it converts to.
    void AssignLength(cValue value, double count);
    // A length the player works out: negative ones stay (and count no
    // element), those past the highest length are cut there.
    void SetLength(double length);
    // Writes an element as an assignment does: a read-only one keeps its value.
    void SetElement(uint32_t index, cValue value);
    // Takes an element away unless it is permanent; returns whether it went.
    bool DeleteElement(uint32_t index);
    // Replaces elements and length at once; the elements are made anew in
    // the order of their indexes.
    void SetElements(tElements elements, double length);
    // For functions defined by scripts.
    std::shared_ptr<const sFunctionCode> Code;
    // For functions of the player.
    tNativeFunction Native;
    // The clip whose variables this object holds while the clip exists.
    cMovieClip* Clip = nullptr;
    // Where that clip was when it left the stage (see clip_reference.h).
    std::shared_ptr<const sClipPlace> FormerPlace;
    // What a String, Number, Boolean or Date object stands for: its text,
    // number, truth or time. Undefined for other objects.
    cValue Primitive;
    // The player's own state of an XML node, a sound, … (see host_object.h).
    std::shared_ptr<cHostObject> Host;
    // For a class's prototype: the interfaces (their constructors) the class
    // implements, which instanceof accepts as well.
    std::vector<cValue> Interfaces;
    // The record of reached objects that holds this one (see reached_objects.h).
    const void* ReachedBy = nullptr;

private:
    // A list rather than a map: objects are small, and it keeps the order.
    std::vector<sProperty>::const_iterator Locate(const std::string& name, int version) const;
    // Whether name is an array element or the length: arrays keep those
    // apart from the properties unless accessors stand in front of them.
    // Inline, as most lookups are on other objects.
    bool IsArrayStorage(const std::string& name, int version, uint32_t& index) const
    {
        return ObjectKind == eObjectKind::Array && IsArrayName(name, version, index);
    }
    bool IsArrayName(const std::string& name, int version, uint32_t& index) const;
    // Set's two ways: an element or the length of an array, and another
    // property (property is its record, or null to make one).
    void SetArrayStorage(uint32_t index, cValue value, int version);
    sProperty& SetProperty(sProperty* property, const std::string& name, cValue value, int version);

    eObjectKind ObjectKind;
    tObjectRef Proto;
    cValue ProtoOther;  // what "__proto__" holds when it is no object
    bool ProtoPresent = false;
    uint16_t ProtoFlags = PropertyFlag::DontEnum | PropertyFlag::DontDelete;
    uint32_t MadeCount = 0;
    std::vector<sProperty> Properties;
    std::vector<std::shared_ptr<sWatcher>> WatcherList;
    bool HasAccessors = false;
    // Gives a property or an element made now its place in the order.
    uint32_t NextMade() { return ++MadeCount; }
    // Drops the elements at or past the count that are not permanent.
    void DropElementsFrom(double count);

    tElements ArrayElements;
    cValue ArrayLength = cValue::Number(0);
    double ArrayCount = 0;
    uint16_t ArrayLengthFlags = PropertyFlag::DontEnum | PropertyFlag::DontDelete;
};
