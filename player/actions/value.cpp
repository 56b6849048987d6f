#include "player/actions/value.h"

#include <algorithm>
#include <cmath>

#include "player/actions/conversions.h"

namespace {

// Prototype chains longer than this are taken to be cycles and end there.
constexpr int MaxPrototypeDepth = 256;

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names before version 7 ignore ASCII case; other bytes compare exactly.
bool SameName(const std::string& a, const std::string& b, int version)
{
    if (version >= 7)
        return a == b;
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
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
    return SameName(name, "length", version);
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

bool cValue::AsBoolean() const
{
    const bool* value = std::get_if<bool>(&Data);
    return value && *value;
}

double cValue::AsNumber() const
{
    const double* value = std::get_if<double>(&Data);
    return value ? *value : 0;
}

const std::string& cValue::AsString() const
{
    static const std::string Empty;
    const std::string* value = std::get_if<std::string>(&Data);
    return value ? *value : Empty;
}

const tObjectRef& cValue::AsObject() const
{
    static const tObjectRef None;
    const tObjectRef* value = std::get_if<tObjectRef>(&Data);
    return value ? *value : None;
}

std::vector<cObject::sProperty>::const_iterator cObject::Locate(const std::string& name, int version) const
{
    return std::find_if(Properties.begin(), Properties.end(),
                        [&](const sProperty& property) { return SameName(property.Name, name, version); });
}

const cValue* cObject::Find(const std::string& name, int version) const
{
    if (ObjectKind == eObjectKind::Array) {
        uint32_t index;
        if (ArrayIndex(name, index)) {
            auto element = ArrayElements.find(index);
            return element == ArrayElements.end() ? nullptr : &element->second;
        }
        if (IsLengthName(name, version))
            return &ArrayLength;
    }
    auto found = Locate(name, version);
    return found == Properties.end() ? nullptr : &found->Value;
}

const cValue* cObject::Lookup(const std::string& name, int version) const
{
    const cObject* object = this;
    for (int depth = 0; object && depth <= MaxPrototypeDepth; ++depth) {
        if (const cValue* value = object->Find(name, version))
            return value;
        object = object->Proto.get();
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
    if (ObjectKind == eObjectKind::Array) {
        uint32_t index;
        if (ArrayIndex(name, index)) {
            SetElement(index, std::move(value));
            return;
        }
        if (IsLengthName(name, version)) {
            SetLength(ToNumber(value, version));
            return;
        }
    }
    auto found = Locate(name, version);
    if (found == Properties.end())
        Properties.push_back({name, std::move(value)});
    else
        Properties[found - Properties.begin()].Value = std::move(value);
}

bool cObject::Delete(const std::string& name, int version)
{
    if (ObjectKind == eObjectKind::Array) {
        uint32_t index;
        if (ArrayIndex(name, index))
            return ArrayElements.erase(index) != 0;
        if (IsLengthName(name, version))
            return false;
    }
    auto found = Locate(name, version);
    if (found == Properties.end())
        return false;
    Properties.erase(found);
    return true;
}

std::vector<std::string> cObject::Names() const
{
    std::vector<std::string> names;
    names.reserve(ArrayElements.size() + Properties.size());
    for (const auto& element : ArrayElements)
        names.push_back(std::to_string(element.first));
    for (const sProperty& property : Properties)
        names.push_back(property.Name);
    return names;
}

void cObject::SetLength(double length)
{
    // Lengths that are no count (NaN, negative) make an empty array.
    length = length >= 0 ? std::min(std::floor(length), MaxArrayLength) : 0;
    // Indexes stay below MaxArrayLength, so that length keeps every element.
    if (length < MaxArrayLength)
        ArrayElements.erase(ArrayElements.lower_bound(static_cast<uint32_t>(length)), ArrayElements.end());
    ArrayLength = cValue::Number(length);
}

void cObject::SetElement(uint32_t index, cValue value)
{
    ArrayElements[index] = std::move(value);
    if (index >= Length())
        ArrayLength = cValue::Number(static_cast<double>(index) + 1);
}

void cObject::SetElements(tElements elements, double length)
{
    ArrayElements = std::move(elements);
    SetLength(length);
}
