// Array: the constructor, the sorting flags and the methods. Elements are
// kept sparsely (see cObject), so the methods move only the elements an
// array holds, never every index up to its length.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "player/actions/builtins/array_sorting.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"

namespace {

using tElements = cObject::tElements;

using namespace SortOption;
constexpr size_t NoLimit = std::numeric_limits<size_t>::max();

cValue ElementAt(const cObject& array, double index)
{
    const cValue* element = array.Element(index);
    return element != nullptr ? *element : cValue();
}

// Copies the elements of from in [begin, end) into `into`, the first to
// index `to`, while into holds fewer than limit. Those that would land at
// or past the highest index are dropped.
void CopyRange(const tElements& from, double begin, double end, double to, tElements& into, size_t limit = NoLimit)
{
    if (begin >= MaxArrayLength)
        return;
    for (auto it = from.lower_bound(static_cast<uint32_t>(begin)); it != from.end() && it->first < end; ++it) {
        double target = it->first - begin + to;
        if (target >= MaxArrayLength || into.size() >= limit)
            break;
        into[static_cast<uint32_t>(target)] = it->second.Value;
    }
}

// Moves the elements from begin to end so that begin lands at to, as
// shift and unshift do: every element below end goes (the permanent ones
// stay), and the values are written anew from the end nearest to, those
// below 2^32 - 1 where they land; a hole passed becomes an undefined
// element. Of an array longer than the player fills, only the elements it
// holds move.
void Rewrite(cObject& array, double begin, double end, double to)
{
    std::vector<std::pair<double, cValue>> moved;
    if (end - begin <= static_cast<double>(MaxMadeElements)) {
        for (double index = begin; index < end; ++index)
            moved.emplace_back(index - begin + to, ElementAt(array, index));
    } else {
        for (auto it = array.Elements().lower_bound(static_cast<uint32_t>(begin));
             it != array.Elements().end() && it->first < end; ++it)
            moved.emplace_back(it->first - begin + to, it->second.Value);
    }
    std::vector<uint32_t> indexes;
    for (auto it = array.Elements().begin(); it != array.Elements().end() && it->first < end; ++it)
        indexes.push_back(it->first);
    for (uint32_t index : indexes)
        array.DeleteElement(index);
    if (to > begin)
        std::reverse(moved.begin(), moved.end());
    for (auto& [index, value] : moved) {
        if (index < MaxArrayLength)
            array.SetElement(static_cast<uint32_t>(index), std::move(value));
    }
}

// An argument as a position from 0 to length; negative ones count back
// from the end, an undefined one is fallback.
double Position(const sNativeCall& call, size_t index, double length, double fallback)
{
    if (call.Argument(index).Is(eValueKind::Undefined))
        return fallback;
    double position = call.Convert().Integer(call.Argument(index));
    return std::clamp(position < 0 ? position + length : position, 0.0, length);
}

// A native method that acts on "this" when it is an array and gives
// undefined otherwise.
template <typename tMethod>
tNativeFunction OnArray(tMethod method)
{
    return [method](sNativeCall& call) {
        cObject* array = ThisObject(call, eObjectKind::Array);
        return array != nullptr ? method(call, *array) : cValue();
    };
}

// A native method that reads "this" as an array: an array itself, or any
// other object as an array of its length without elements.
template <typename tMethod>
tNativeFunction OnArrayLike(tMethod method)
{
    return [method](sNativeCall& call) {
        if (cObject* array = ThisObject(call, eObjectKind::Array))
            return method(call, *array);
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        cObject likeness(eObjectKind::Array);
        likeness.SetLength(call.Convert().Number(call.This.AsObject()->Get("length", call.Version)));
        return method(call, likeness);
    };
}

// How join and toString read the elements: through their own toString.
tElementText ElementText(const sNativeCall& call)
{
    return [&call](const cValue& value) { return call.Convert().Text(value); };
}

cValue Splice(sNativeCall& call, cObject& array, const cArrayMaker& arrays)
{
    double length = array.Length();
    double start = Position(call, 0, length, 0);
    // Without a count everything from start goes; without arguments nothing.
    double count = length - start;
    if (call.Arguments.size() >= 2)
        count = std::clamp(call.Convert().Integer(call.Argument(1)), 0.0, count);
    else if (call.Arguments.empty())
        count = 0;
    std::vector<cValue> items(call.Arguments.begin() + std::min<size_t>(2, call.Arguments.size()),
                              call.Arguments.end());
    tObjectRef removed = arrays.Make();
    tElements removedElements, kept;
    CopyRange(array.Elements(), start, start + count, 0, removedElements);
    removed->SetElements(std::move(removedElements), count);
    CopyRange(array.Elements(), 0, start, 0, kept);
    for (size_t i = 0; i < items.size() && start + i < MaxArrayLength; ++i)
        kept[static_cast<uint32_t>(start + i)] = items[i];
    double after = start + static_cast<double>(items.size());
    CopyRange(array.Elements(), start + count, length, after, kept);
    array.SetElements(std::move(kept), length - count + static_cast<double>(items.size()));
    return cValue::Object(removed);
}

cValue Concat(const sNativeCall& call, const cObject& array, const cArrayMaker& arrays)
{
    tElements all;
    CopyRange(array.Elements(), 0, array.Length(), 0, all, MaxMadeElements);
    double length = array.Length();
    for (const cValue& argument : call.Arguments) {
        const cObject* other = argument.Is(eValueKind::Object) ? argument.AsObject().get() : nullptr;
        if (other != nullptr && other->Kind() == eObjectKind::Array) {
            CopyRange(other->Elements(), 0, other->Length(), length, all, MaxMadeElements);
            length += other->Length();
        } else {
            if (length < MaxArrayLength && all.size() < MaxMadeElements)
                all[static_cast<uint32_t>(length)] = argument;
            length += 1;
        }
    }
    tObjectRef joined = arrays.Make();
    joined->SetElements(std::move(all), length);
    return cValue::Object(joined);
}

tMembers EndMethods()
{
    return {
        Member::Method("push", Member::HiddenPermanent, OnArray([](sNativeCall& call, cObject& array) {
            for (const cValue& item : call.Arguments) {
                if (array.Length() < MaxArrayLength)
                    array.SetElement(static_cast<uint32_t>(array.Length()), item);
            }
            return cValue::Number(array.Length());
        })).Numbered(252, 1),
        Member::Method("pop", Member::HiddenPermanent, OnArray([](sNativeCall&, cObject& array) {
            double length = array.Length();
            if (length == 0)
                return cValue();
            cValue last = ElementAt(array, length - 1);
            array.SetLength(length - 1);
            return last;
        })).Numbered(252, 2),
        Member::Method("shift", Member::HiddenPermanent, OnArray([](sNativeCall&, cObject& array) {
            double length = array.Length();
            if (length == 0)
                return cValue();
            cValue first = ElementAt(array, 0);
            Rewrite(array, 1, length, 0);
            array.SetLength(length - 1);
            return first;
        })).Numbered(252, 4),
        Member::Method("unshift", Member::HiddenPermanent, OnArray([](sNativeCall& call, cObject& array) {
            double length = array.Length();
            double count = static_cast<double>(call.Arguments.size());
            if (count > 0) {
                Rewrite(array, 0, length, count);
                for (size_t i = 0; i < call.Arguments.size() && static_cast<double>(i) < MaxArrayLength; ++i)
                    array.SetElement(static_cast<uint32_t>(i), call.Arguments[i]);
                array.SetLength(std::min(length + count, MaxArrayLength));
            }
            return cValue::Number(array.Length());
        })).Numbered(252, 5),
    };
}

tMembers WholeMethods(const cArrayMaker& arrays)
{
    return {
        Member::Method("join", Member::HiddenPermanent, OnArrayLike([](sNativeCall& call, cObject& array) {
            cValue separator = call.Argument(0);
            std::string between = separator.Is(eValueKind::Undefined) ? "," : call.Convert().Text(separator);
            return cValue::String(JoinElements(array, between, call.Version, ElementText(call)));
        })).Numbered(252, 7),
        Member::Method("toString", Member::HiddenPermanent, OnArrayLike([](sNativeCall& call, cObject& array) {
            return cValue::String(JoinElements(array, ",", call.Version, ElementText(call)));
        })).Numbered(252, 9),
        Member::Method("reverse", Member::HiddenPermanent, OnArray([](sNativeCall& call, cObject& array) {
            // Each element moves with its flags; those past the length (the
            // permanent ones a shorter length left) stay where they are.
            tElements reversed;
            double last = array.Length() - 1;
            for (const auto& element : array.Elements()) {
                double to = element.first <= last ? last - element.first : element.first;
                reversed[static_cast<uint32_t>(to)] = element.second;
            }
            array.SetElements(std::move(reversed), array.Length());
            return call.This;
        })).Numbered(252, 11),
        Member::Method("slice", Member::HiddenPermanent, OnArray([arrays](sNativeCall& call, cObject& array) {
            double length = array.Length();
            double begin = Position(call, 0, length, 0), end = Position(call, 1, length, length);
            tElements part;
            CopyRange(array.Elements(), begin, end, 0, part);
            tObjectRef sliced = arrays.Make();
            sliced->SetElements(std::move(part), end - begin);
            return cValue::Object(sliced);
        })).Numbered(252, 6),
        Member::Method("splice", Member::HiddenPermanent, OnArray([arrays](sNativeCall& call, cObject& array) {
            return Splice(call, array, arrays);
        })).Numbered(252, 8),
        Member::Method("concat", Member::HiddenPermanent, OnArray([arrays](sNativeCall& call, cObject& array) {
            return Concat(call, array, arrays);
        })).Numbered(252, 3),
        Member::Method("sort", Member::HiddenPermanent, OnArray([arrays](sNativeCall& call, cObject& array) {
            return SortArray(call, array, arrays);
        })).Numbered(252, 10),
        Member::Method("sortOn", Member::HiddenPermanent, OnArray([arrays](sNativeCall& call, cObject& array) {
            return SortArrayOn(call, array, arrays);
        })).Numbered(252, 12),
    };
}

}  // namespace

void AddArrayObject(const sBuiltins& builtins)
{
    cArrayMaker arrays(builtins.ArrayPrototype);
    cObject& constructor = builtins.Constructor("Array", [arrays](sNativeCall& call) {
        // One number is a length, cut to a 32-bit integer; NaN, the
        // infinities and numbers beyond 32 bits give the lowest one, and a
        // negative length makes an empty array. Other arguments are the elements.
        if (call.Arguments.size() == 1 && call.Argument(0).Is(eValueKind::Number)) {
            tObjectRef array = arrays.Make();
            array->SetLength(NumberToInt32OrLowest(call.Argument(0).AsNumber()));
            return cValue::Object(array);
        }
        return cValue::Object(arrays.Make(call.Arguments));
    }, builtins.ArrayPrototype);
    // The sort options are plain members: for-in lists them, scripts may
    // change and delete them.
    builtins.Declare(constructor, {
        Member::Value("CASEINSENSITIVE", 0, cValue::Number(CaseInsensitive)),
        Member::Value("DESCENDING", 0, cValue::Number(Descending)),
        Member::Value("UNIQUESORT", 0, cValue::Number(UniqueSort)),
        Member::Value("RETURNINDEXEDARRAY", 0, cValue::Number(ReturnIndexedArray)),
        Member::Value("NUMERIC", 0, cValue::Number(Numeric)),
    });
    builtins.Declare(*builtins.ArrayPrototype, EndMethods());
    builtins.Declare(*builtins.ArrayPrototype, WholeMethods(arrays));
}
