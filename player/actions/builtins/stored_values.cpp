#include "player/actions/builtins/stored_values.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The blob starts with this, then holds one value.
constexpr char Signature[] = "VMXSO1";
constexpr size_t SignatureLength = sizeof Signature - 1;

// What each value starts with.
namespace Tag {
constexpr char Undefined = 'u', Null = 'n', True = 't', False = 'f', Number = 'd', String = 's', Date = 'D';
constexpr char Array = 'a', Object = 'o';
}  // namespace Tag

class cWriter {
public:
    cWriter(int version, size_t limit, std::string& blob) : Version(version), Limit(limit), Blob(blob) {}

    bool Value(const cValue& value)
    {
        switch (value.Kind()) {
        case eValueKind::Undefined:
            Blob += Tag::Undefined;
            break;
        case eValueKind::Null:
            Blob += Tag::Null;
            break;
        case eValueKind::Boolean:
            Blob += value.AsBoolean() ? Tag::True : Tag::False;
            break;
        case eValueKind::Number:
            Blob += Tag::Number;
            Number(value.AsNumber());
            break;
        case eValueKind::String:
            Blob += Tag::String;
            Text(value.AsString());
            break;
        case eValueKind::Object:
            Object(*value.AsObject());
            break;
        }
        return Blob.size() <= Limit;
    }

    // Whether a property holding value is kept at all.
    static bool Kept(const cValue& value)
    {
        if (!value.Is(eValueKind::Object))
            return true;
        const cObject& object = *value.AsObject();
        return object.Kind() != eObjectKind::Function && object.Kind() != eObjectKind::MovieClip;
    }

private:
    void Count(uint32_t count)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Blob += static_cast<char>((count >> shift) & 0xFF);
    }

    void Number(double number)
    {
        uint64_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            Blob += static_cast<char>((bits >> shift) & 0xFF);
    }

    void Text(const std::string& text)
    {
        Count(static_cast<uint32_t>(text.size()));
        Blob += text;
    }

    void Object(const cObject& object)
    {
        bool inside = std::find(Path.begin(), Path.end(), &object) != Path.end();
        if (inside || Path.size() >= MaxStoredDepth) {
            Blob += Tag::Undefined;
            return;
        }
        if (object.Kind() == eObjectKind::Date) {
            Blob += Tag::Date;
            Number(object.Primitive.AsNumber());
            return;
        }
        Path.push_back(&object);
        if (object.Kind() == eObjectKind::Array)
            Elements(object);
        else
            Properties(object);
        Path.pop_back();
    }

    void Elements(const cObject& array)
    {
        Blob += Tag::Array;
        Number(array.Length());
        Count(static_cast<uint32_t>(array.Elements().size()));
        for (const auto& [index, element] : array.Elements()) {
            if (Blob.size() > Limit)
                return;
            Count(index);
            Value(Kept(element.Value) ? element.Value : cValue());
        }
    }

    void Properties(const cObject& object)
    {
        Blob += Tag::Object;
        std::vector<std::pair<std::string, const cValue*>> kept;
        for (const std::string& name : object.Names()) {
            const cValue* value = object.Find(name, Version);
            if (value != nullptr && Kept(*value))
                kept.emplace_back(name, value);
        }
        Count(static_cast<uint32_t>(kept.size()));
        for (const auto& [name, value] : kept) {
            if (Blob.size() > Limit)
                return;
            Text(name);
            Value(*value);
        }
    }

    int Version;
    size_t Limit;
    std::string& Blob;
    std::vector<const cObject*> Path;  // the objects being written, outermost first
};

class cReader {
public:
    cReader(const std::string& blob, const sStoredMakers& makers, int version)
        : Blob(blob), Makers(makers), Version(version)
    {
    }

    bool Value(cValue& value, size_t depth)
    {
        char tag = 0;
        if (!Byte(tag))
            return false;
        double number = 0;
        switch (tag) {
        case Tag::Undefined:
            value = cValue();
            return true;
        case Tag::Null:
            value = cValue::Null();
            return true;
        case Tag::True:
        case Tag::False:
            value = cValue::Boolean(tag == Tag::True);
            return true;
        case Tag::Number:
            if (!Number(number))
                return false;
            value = cValue::Number(number);
            return true;
        case Tag::String: {
            std::string text;
            if (!Text(text))
                return false;
            value = cValue::String(std::move(text));
            return true;
        }
        case Tag::Date:
            return Number(number) && Date(number, value);
        case Tag::Array:
            return depth < MaxStoredDepth && Elements(value, depth);
        case Tag::Object:
            return depth < MaxStoredDepth && Properties(value, depth);
        default:
            return false;
        }
    }

    bool AtEnd() const { return Position == Blob.size(); }
    bool Signed()
    {
        if (Blob.compare(0, SignatureLength, Signature) != 0)
            return false;
        Position = SignatureLength;
        return true;
    }

private:
    bool Byte(char& byte)
    {
        if (Position >= Blob.size())
            return false;
        byte = Blob[Position++];
        return true;
    }

    bool Count(uint32_t& count)
    {
        if (Blob.size() - Position < 4)
            return false;
        count = 0;
        for (int shift = 0; shift < 32; shift += 8)
            count |= static_cast<uint32_t>(static_cast<uint8_t>(Blob[Position++])) << shift;
        return true;
    }

    bool Number(double& number)
    {
        if (Blob.size() - Position < 8)
            return false;
        uint64_t bits = 0;
        for (int shift = 0; shift < 64; shift += 8)
            bits |= static_cast<uint64_t>(static_cast<uint8_t>(Blob[Position++])) << shift;
        std::memcpy(&number, &bits, sizeof number);
        return true;
    }

    bool Text(std::string& text)
    {
        uint32_t length = 0;
        if (!Count(length) || Blob.size() - Position < length)
            return false;
        text = Blob.substr(Position, length);
        Position += length;
        return true;
    }

    bool Date(double time, cValue& value)
    {
        auto date = std::make_shared<cObject>(eObjectKind::Date, Makers.DatePrototype);
        date->Primitive = cValue::Number(time);
        value = cValue::Object(date);
        return true;
    }

    // A count of entries no larger than the bytes left could hold.
    bool Entries(uint32_t& count)
    {
        return Count(count) && count <= Blob.size() - Position;
    }

    bool Elements(cValue& value, size_t depth)
    {
        double length = 0;
        uint32_t count = 0;
        if (!Number(length) || !(length >= 0 && length <= MaxArrayLength) || !Entries(count))
            return false;
        tObjectRef array = Makers.Arrays.Make();
        array->SetLength(length);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t index = 0;
            cValue element;
            if (!Count(index) || !Value(element, depth + 1) || index >= MaxArrayLength)
                return false;
            array->SetElement(index, element);
        }
        value = cValue::Object(array);
        return true;
    }

    bool Properties(cValue& value, size_t depth)
    {
        uint32_t count = 0;
        if (!Entries(count))
            return false;
        auto object = std::make_shared<cObject>(eObjectKind::Object, Makers.ObjectPrototype);
        for (uint32_t i = 0; i < count; ++i) {
            std::string name;
            cValue property;
            if (!Text(name) || !Value(property, depth + 1))
                return false;
            object->Set(name, property, Version);
        }
        value = cValue::Object(object);
        return true;
    }

    const std::string& Blob;
    const sStoredMakers& Makers;
    int Version;
    size_t Position = 0;
};

}  // namespace

bool StoreValue(const cValue& value, int version, size_t limit, std::string& blob)
{
    blob = Signature;
    return cWriter(version, limit, blob).Value(value);
}

bool ReadStoredValue(const std::string& blob, const sStoredMakers& makers, int version, cValue& value)
{
    cReader reader(blob, makers, version);
    cValue read;
    if (!reader.Signed() || !reader.Value(read, 0) || !reader.AtEnd())
        return false;
    value = read;
    return true;
}
