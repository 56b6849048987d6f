#include "player/actions/value.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include "player/actions/conversions.h"
#include "player/actions/name_case.h"

namespace {

// Prototype chains longer than this are taken to be cycles and end there.
constexpr int MaxPrototypeDepth = 256;

// What IsArrayStorage gives for "length": no element has this index.
constexpr uint32_t LengthIndex = 0xFFFFFFFFu;

// The properties an object has room for when it is given its first one.
constexpr size_t FirstPropertiesRoom = 4;

// Names before version 7 ignore case (see name_case.h).
bool SameName(const std::string& a, const std::string& b, int version)
{
    // Names of other lengths differ in any version: most of those compared
    // while looking a name up are told apart here.
    if (a.size() != b.size())
        return false;
    if (version >= 7)
        return a == b;
    // ASCII letters are compared here; at the first bytes that differ
    // beyond ASCII case, the full comparison takes over.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y)
            continue;
        if ((x | y) >= 0x80)
            return SameLettersIgnoringCase(a, b);
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

// An array index written the one way numbers read: digits without leading
// zeros, below 2^32 - 1. Other names ("01", "-1", "1.5") are properties.
bool ArrayIndex(const std::string& name, uint32_t& index)
{
    if (name.empty() || name.size() > 10 || (name[0] == '0' && name.size() > 1))
        return false;
    uint64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value >= static_cast<uint64_t>(MaxArrayLength))
        return false;
    index = static_cast<uint32_t>(value);
    return true;
}

bool IsLengthName(const std::string& name, int version)
{
    static const std::string length = "length";
    return SameName(name, length, version);
}

}  // namespace

bool AppendBounded(std::string& text, const std::string& more)
{
    size_t room = text.size() < MaxTextLength ? MaxTextLength - text.size() : 0;
    text.append(more, 0, std::min(room, more.size()));
    return more.size() <= room;
}

cValue cValue::Object(tObjectRef value)
{
    if (!value)
        return Null();
    return cValue(std::in_place_type<tObjectRef>, std::move(value));
}

double cValue::DistinctNaN()
{
    constexpr uint64_t QuietNaN = 0x7FF8000000000000;
    constexpr uint64_t Payload = 0x0007FFFFFFFFFFFF;
    static std::atomic<uint64_t> made{0};
    uint64_t bits = QuietNaN | (++made & Payload);
    double nan = 0;
    std::memcpy(&nan, &bits, sizeof nan);
    return nan;
}

bool HiddenFromVersion(uint16_t flags, int version)
{
    using namespace PropertyFlag;
    return ((flags & Version6) && version < 6) || ((flags & NotVersion6) && version == 6) ||
           ((flags & Version7) && version < 7) ||
           ((flags & Version8) && version < 8) || ((flags & Version9) && version < 9) ||
           ((flags & Version10) && version < 10);
}

std::vector<cObject::sProperty>::const_iterator cObject::Locate(const std::string& name, int version) const
{
    return std::find_if(Properties.begin(), Properties.end(),
                        [&](const sProperty& property) {
                            // Names of other lengths, most of those passed, differ in any version.
                            return property.Name.size() == name.size() && SameName(property.Name, name, version);
                        });
}

bool cObject::IsArrayName(const std::string& name, int version, uint32_t& index) const
{
    if (!ArrayIndex(name, index)) {
        if (!IsLengthName(name, version))
            return false;
        index = LengthIndex;
    }
    if (!HasAccessors)
        return true;
    auto found = Locate(name, version);
    return found == Properties.end() || found->Accessors == nullptr;
}

const cObject::sProperty* cObject::FindProperty(const std::string& name, int version) const
{
    auto found = Locate(name, version);
    return found == Properties.end() ? nullptr : &*found;
}

cObject::sProperty* cObject::FindProperty(const std::string& name, int version)
{
    auto found = Locate(name, version);
    return found == Properties.end() ? nullptr : &Properties[found - Properties.begin()];
}

const cValue* cObject::Find(const std::string& name, int version) const
{
    uint32_t index;
    if (IsArrayStorage(name, version, index)) {
        if (index == LengthIndex)
            return &ArrayLength;
        auto element = ArrayElements.find(index);
        if (element == ArrayElements.end())
            return nullptr;
        const uint16_t flags = element->second.Flags;
        return (flags & PropertyFlag::VersionBits) && HiddenFromVersion(flags, version) ? nullptr
                                                                                        : &element->second.Value;
    }
    const sProperty* property = FindProperty(name, version);
    if (property == nullptr || property->Accessors != nullptr || HiddenFromVersion(property->Flags, version))
        return nullptr;
    return &property->Value;
}

bool cObject::Has(const std::string& name, int version) const
{
    if (Find(name, version) != nullptr)
        return true;
    const sProperty* property = HasAccessors ? FindProperty(name, version) : nullptr;
    return property != nullptr && property->Accessors != nullptr && !HiddenFromVersion(property->Flags, version);
}

const cValue* cObject::Resolve(const std::string& name, int version, bool ownOnly,
                               const sProperty*& accessorProperty, const cObject*& holder) const
{
    accessorProperty = nullptr;
    const cObject* object = this;
    for (int depth = 0; object && depth <= MaxPrototypeDepth; ++depth) {
        if (const cValue* value = object->Find(name, version))
            return value;
        if (object->HasAccessors) {
            const sProperty* property = object->FindProperty(name, version);
            if (property != nullptr && property->Accessors != nullptr && !HiddenFromVersion(property->Flags, version)) {
                accessorProperty = property;
                holder = object;
                return nullptr;
            }
        }
        if (ownOnly)
            break;
        object = object->PrototypeFor(version);
    }
    return nullptr;
}

const cValue* cObject::Lookup(const std::string& name, int version) const
{
    const cObject* object = this;
    for (int depth = 0; object && depth <= MaxPrototypeDepth; ++depth) {
        if (const cValue* value = object->Find(name, version))
            return value;
        object = object->PrototypeFor(version);
    }
    return nullptr;
}

cValue cObject::Get(const std::string& name, int version) const
{
    const cValue* value = Lookup(name, version);
    return value != nullptr ? *value : cValue();
}

void cObject::Set(const std::string& name, cValue value, int version)
{
    uint32_t index;
    if (IsArrayStorage(name, version, index)) {
        SetArrayStorage(index, std::move(value), version);
        return;
    }
    sProperty* property = FindProperty(name, version);
    // A movie of version 6 writes the value of a property of version 7 on
    // and leaves it hidden; other versions write over what they do not see.
    if (property != nullptr && property->Accessors == nullptr && version == 6 &&
        (property->Flags & PropertyFlag::Version7)) {
        property->Value = std::move(value);
        return;
    }
    SetProperty(property, name, std::move(value), version);
}

void cObject::SetArrayStorage(uint32_t index, cValue value, int version)
{
    if (index == LengthIndex) {
        double count = ToNumber(value, version);
        AssignLength(std::move(value), count);
    } else {
        SetElement(index, std::move(value));
    }
}

cObject::sProperty& cObject::SetProperty(sProperty* property, const std::string& name, cValue value, int version)
{
    if (property == nullptr) {
        // Most objects hold a few properties: room for them from the first on.
        if (Properties.capacity() == 0)
            Properties.reserve(FirstPropertiesRoom);
        Properties.push_back({name, std::move(value), 0, NextMade(), nullptr});
        return Properties.back();
    }
    if (HiddenFromVersion(property->Flags, version))
        *property = sProperty{property->Name, std::move(value),
                              static_cast<uint16_t>(property->Flags & ~PropertyFlag::VersionBits),
                              property->Made, nullptr};
    else if (property->Accessors != nullptr)
        property->Accessors->Value = std::move(value);
    else
        property->Value = std::move(value);
    return *property;
}

void cObject::Define(const std::string& name, cValue value, uint16_t flags, int version)
{
    uint32_t index;
    if (!IsArrayStorage(name, version, index)) {
        SetProperty(FindProperty(name, version), name, std::move(value), version).Flags = flags;
        return;
    }
    // Read-only elements take the value too.
    uint16_t* old = index == LengthIndex ? &ArrayLengthFlags : nullptr;
    if (auto element = ArrayElements.find(index); element != ArrayElements.end())
        old = &element->second.Flags;
    if (old != nullptr)
        *old &= static_cast<uint16_t>(~PropertyFlag::ReadOnly);
    SetArrayStorage(index, std::move(value), version);
    if (uint16_t* made = OwnFlags(name, version))
        *made = flags;
}

void cObject::SetAccessors(const std::string& name, cValue getter, cValue setter, int version)
{
    // The value the property had (an array's element or length too) stays
    // as the one the accessors stand in front of.
    auto accessors = std::make_shared<sAccessors>();
    accessors->Getter = std::move(getter);
    accessors->Setter = std::move(setter);
    sProperty* property = FindProperty(name, version);
    if (property != nullptr && property->Accessors != nullptr)
        accessors->Value = property->Accessors->Value;
    else if (const cValue* old = Find(name, version))
        accessors->Value = *old;
    if (property == nullptr) {
        Properties.push_back({name, cValue(), 0, NextMade(), nullptr});
        property = &Properties.back();
    }
    property->Value = cValue();
    property->Accessors = std::move(accessors);
    HasAccessors = true;
}

bool cObject::Delete(const std::string& name, int version)
{
    uint32_t index;
    if (IsArrayStorage(name, version, index))
        return index != LengthIndex && DeleteElement(index);
    auto found = Locate(name, version);
    if (found == Properties.end() && ProtoPresent && SameName(name, "__proto__", version)) {
        if (ProtoFlags & PropertyFlag::DontDelete)
            return false;
        SetPrototype(nullptr);
        return true;
    }
    if (found == Properties.end() || (found->Flags & PropertyFlag::DontDelete))
        return false;
    Properties.erase(found);
    return true;
}

const uint16_t* cObject::OwnFlags(const std::string& name, int version) const
{
    uint32_t index;
    if (IsArrayStorage(name, version, index)) {
        if (index == LengthIndex)
            return &ArrayLengthFlags;
        auto element = ArrayElements.find(index);
        return element == ArrayElements.end() ? nullptr : &element->second.Flags;
    }
    if (const sProperty* property = FindProperty(name, version))
        return &property->Flags;
    if (ProtoPresent && SameName(name, "__proto__", version))
        return &ProtoFlags;
    return nullptr;
}

uint16_t* cObject::OwnFlags(const std::string& name, int version)
{
    return const_cast<uint16_t*>(std::as_const(*this).OwnFlags(name, version));
}

namespace {

// The names of properties and elements merged by the time they were made,
// the oldest first; those with a flag of skip are left out.
std::vector<std::string> NamesByAge(const std::vector<cObject::sProperty>& properties,
                                    const cObject::tElements& elements, uint16_t skip)
{
    std::vector<std::string> names;
    names.reserve(elements.size() + properties.size());
    std::vector<std::pair<uint32_t, uint32_t>> madeAndIndex;
    madeAndIndex.reserve(elements.size());
    for (const auto& [index, element] : elements) {
        if (!(element.Flags & skip))
            madeAndIndex.emplace_back(element.Made, index);
    }
    std::sort(madeAndIndex.begin(), madeAndIndex.end());
    auto element = madeAndIndex.begin();
    for (const cObject::sProperty& property : properties) {
        for (; element != madeAndIndex.end() && element->first < property.Made; ++element)
            names.push_back(std::to_string(element->second));
        if (!(property.Flags & skip))
            names.push_back(property.Name);
    }
    for (; element != madeAndIndex.end(); ++element)
        names.push_back(std::to_string(element->second));
    return names;
}

}  // namespace

std::vector<std::string> cObject::Names() const
{
    return NamesByAge(Properties, ArrayElements, 0);
}

std::vector<std::string> cObject::EnumerableNames() const
{
    return NamesByAge(Properties, ArrayElements, PropertyFlag::DontEnum);
}

std::vector<cValue> cObject::HeldValues() const
{
    std::vector<cValue> values;
    for (const auto& element : ArrayElements)
        values.push_back(element.second.Value);
    for (const sProperty& property : Properties) {
        values.push_back(property.Value);
        if (property.Accessors != nullptr) {
            values.push_back(property.Accessors->Getter);
            values.push_back(property.Accessors->Setter);
            values.push_back(property.Accessors->Value);
        }
    }
    for (const auto& watcher : WatcherList) {
        values.push_back(watcher->Callback);
        values.push_back(watcher->UserData);
    }
    values.push_back(Primitive);
    values.insert(values.end(), Interfaces.begin(), Interfaces.end());
    return values;
}

void cObject::Clear()
{
    Properties.clear();
    WatcherList.clear();
    ArrayElements.clear();
    HasAccessors = false;
    SetPrototype(nullptr);
    Code.reset();
    Native = nullptr;
    Host.reset();
    Primitive = cValue();
    Interfaces.clear();
}

void cObject::AssignPrototype(const cValue& value)
{
    ProtoPresent = true;
    Proto = value.AsObject();
    ProtoOther = Proto != nullptr ? cValue() : value;
}

std::shared_ptr<sWatcher> cObject::FindWatcher(const std::string& name, int version) const
{
    for (const auto& watcher : WatcherList) {
        if (SameName(watcher->Name, name, version))
            return watcher;
    }
    return nullptr;
}

void cObject::Watch(const std::string& name, cValue callback, cValue userData, int version)
{
    std::shared_ptr<sWatcher> watcher = FindWatcher(name, version);
    if (watcher == nullptr) {
        watcher = std::make_shared<sWatcher>();
        watcher->Name = name;
        WatcherList.push_back(watcher);
    }
    watcher->Callback = std::move(callback);
    watcher->UserData = std::move(userData);
}

bool cObject::Unwatch(const std::string& name, int version)
{
    auto found = std::find_if(WatcherList.begin(), WatcherList.end(),
                              [&](const auto& watcher) { return SameName(watcher->Name, name, version); });
    if (found == WatcherList.end())
        return false;
    WatcherList.erase(found);
    return true;
}

const cValue* cObject::Element(double index) const
{
    if (!(index >= 0 && index < MaxArrayLength))
        return nullptr;
    auto found = ArrayElements.find(static_cast<uint32_t>(index));
    return found == ArrayElements.end() ? nullptr : &found->second.Value;
}

void cObject::AssignLength(cValue value, double count)
{
    // Counts that are no count (NaN, negative) keep no element.
    ArrayCount = count >= 0 ? std::min(std::floor(count), MaxArrayLength) : 0;
    DropElementsFrom(ArrayCount);
    ArrayLength = std::move(value);
}

void cObject::SetLength(double length)
{
    length = std::min(length, MaxArrayLength);
    AssignLength(cValue::Number(length), length);
}

void cObject::DropElementsFrom(double count)
{
    // Indexes stay below MaxArrayLength, so that count keeps every element.
    if (count >= MaxArrayLength)
        return;
    for (auto element = ArrayElements.lower_bound(static_cast<uint32_t>(count)); element != ArrayElements.end();) {
        if (element->second.Flags & PropertyFlag::DontDelete)
            ++element;
        else
            element = ArrayElements.erase(element);
    }
}

void cObject::SetElement(uint32_t index, cValue value)
{
    auto [element, made] = ArrayElements.try_emplace(index);
    if (made)
        element->second.Made = NextMade();
    else if (element->second.Flags & PropertyFlag::ReadOnly)
        return;
    element->second.Value = std::move(value);
    if (index >= ArrayCount) {
        ArrayCount = static_cast<double>(index) + 1;
        ArrayLength = cValue::Number(ArrayCount);
    }
}

bool cObject::DeleteElement(uint32_t index)
{
    auto element = ArrayElements.find(index);
    if (element == ArrayElements.end() || (element->second.Flags & PropertyFlag::DontDelete))
        return false;
    ArrayElements.erase(element);
    return true;
}

void cObject::SetElements(tElements elements, double length)
{
    ArrayElements = std::move(elements);
    for (auto& element : ArrayElements)
        element.second.Made = NextMade();
    SetLength(length);
}
