#include "player/actions/value.h"

#include <algorithm>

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

}  // namespace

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
    auto found = Locate(name, version);
    if (found == Properties.end())
        Properties.push_back({name, std::move(value)});
    else
        Properties[found - Properties.begin()].Value = std::move(value);
}

bool cObject::Delete(const std::string& name, int version)
{
    auto found = Locate(name, version);
    if (found == Properties.end())
        return false;
    Properties.erase(found);
    return true;
}

std::vector<std::string> cObject::Names() const
{
    std::vector<std::string> names;
    names.reserve(Properties.size());
    for (const sProperty& property : Properties)
        names.push_back(property.Name);
    return names;
}
