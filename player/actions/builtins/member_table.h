#pragma once
// The members of the player's built-in objects, each declared once: its
// name, what it is (a method, a value, or a property read and written by
// natives), its attributes and the file versions it exists in. Every
// class, prototype and global of the player is made from such tables by
// sBuiltins::Declare, so attributes and versions are stated in one place.
#include <cstdint>
#include <utility>
#include <vector>

#include "player/actions/value.h"

// The attributes of members, as ASSetPropFlags names them, and the common
// combinations of the player's tables. Version bits (PropertyFlag::Version6
// for "from version 6", NotVersion6, Version7, Version8) are or-ed in.
namespace Member {
constexpr uint16_t Hidden = PropertyFlag::DontEnum;
constexpr uint16_t Permanent = PropertyFlag::DontDelete;
constexpr uint16_t Constant = PropertyFlag::ReadOnly;
constexpr uint16_t HiddenPermanent = Hidden | Permanent;
constexpr uint16_t Locked = Hidden | Permanent | Constant;
constexpr uint16_t From6 = PropertyFlag::Version6;
constexpr uint16_t From7 = PropertyFlag::Version7;
constexpr uint16_t From8 = PropertyFlag::Version8;
constexpr uint16_t Not6 = PropertyFlag::NotVersion6;
}  // namespace Member

// A ScriptMethod is a method whose function has a "prototype" of its own,
// as a function a script defines has: the reference player writes some of
// its classes as scripts, and their methods show it.
// An Alias names the value of an earlier member once more.
enum class eMemberKind { Method, ScriptMethod, Value, Property, Alias };

struct sMember {
    const char* Name;
    uint16_t Flags;  // attributes and version bits
    eMemberKind Kind;
    tNativeFunction Native;  // the method, or the property's getter
    tNativeFunction Setter;  // the property's setter; empty for read-only properties
    cValue Value;            // of a value member
    // Of an alias: the earlier member of the same object whose value this
    // one shares (one function under two names).
    const char* Original = nullptr;
    // The numbers ASnative(Group, Index) hands the method (a property's
    // getter; its setter is the next index) out by; a Group of 0 has none.
    uint16_t Group = 0, Index = 0;

    // The member, with the numbers of its native.
    sMember Numbered(uint16_t group, uint16_t index) &&
    {
        Group = group;
        Index = index;
        return std::move(*this);
    }
};

using tMembers = std::vector<sMember>;

namespace Member {
inline sMember Method(const char* name, uint16_t flags, tNativeFunction native)
{
    return {name, flags, eMemberKind::Method, std::move(native), nullptr, cValue()};
}

inline sMember ScriptMethod(const char* name, uint16_t flags, tNativeFunction native)
{
    return {name, flags, eMemberKind::ScriptMethod, std::move(native), nullptr, cValue()};
}

inline sMember Value(const char* name, uint16_t flags, cValue value)
{
    return {name, flags, eMemberKind::Value, nullptr, nullptr, std::move(value)};
}

// A property whose reads call getter and whose writes call setter (none:
// writes are ignored).
inline sMember Property(const char* name, uint16_t flags, tNativeFunction getter, tNativeFunction setter = nullptr)
{
    return {name, flags, eMemberKind::Property, std::move(getter), std::move(setter), cValue()};
}

// The value of the earlier member original, under name too.
inline sMember Alias(const char* name, uint16_t flags, const char* original)
{
    sMember member{name, flags, eMemberKind::Alias, nullptr, nullptr, cValue()};
    member.Original = original;
    return member;
}
}  // namespace Member
