#include "player/actions/builtins/array_sorting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "player/actions/builtins/member_reads.h"
#include "player/actions/conversions.h"

namespace {

using namespace SortOption;
constexpr int OptionBits = 31;

// Comparisons a sort may make in the reference's order before the rest of
// it goes by a merge sort, which makes far fewer: the reference's order
// takes time growing with the square of the count on sorted arrays.
constexpr double OrderedComparisons = 1 << 18;

struct sSortItem {
    uint32_t Index;
    cValue Value;
};

// What values are ordered by: a field of each (for sortOn) with the
// options of that field, or the values themselves.
struct sSortKey {
    std::string Field;
    int Options = 0;
};

// The order of a sort: a script's comparison function or the options, on
// the values or on their fields one after another.
class cSortOrder {
public:
    cSortOrder(sNativeCall& call, cValue function, std::vector<sSortKey> keys, bool byFields)
        : Call(call), Function(std::move(function)), Keys(std::move(keys)), ByFields(byFields)
    {
    }

    // Below 0 when a goes before b, above 0 when after, 0 when equal.
    int Compare(const cValue& a, const cValue& b);
    // The comparison of the values' texts, without options or function.
    int CompareTexts(const cValue& a, const cValue& b) { return CompareValues(a, b, 0, false); }

    // Whether a comparison found two values equal.
    bool EqualFound = false;
    // A comparison function that was abandoned ends the sort.
    bool Abandoned = false;
    double Comparisons = 0;

private:
    int CompareValues(const cValue& a, const cValue& b, int options, bool byFunction);
    std::string SortText(const cValue& value, int options) const;

    sNativeCall& Call;
    cValue Function;
    std::vector<sSortKey> Keys;
    bool ByFields;
};

int cSortOrder::Compare(const cValue& a, const cValue& b)
{
    ++Comparisons;
    int order = 0;
    if (ByFields) {
        for (const sSortKey& key : Keys) {
            order = CompareValues(ReadMember(Call, a, key.Field.c_str()), ReadMember(Call, b, key.Field.c_str()),
                                  key.Options, false);
            if (order != 0)
                break;
        }
    } else {
        order = CompareValues(a, b, Keys.front().Options, !Function.Is(eValueKind::Undefined));
    }
    EqualFound = EqualFound || order == 0;
    return order;
}

int cSortOrder::CompareValues(const cValue& a, const cValue& b, int options, bool byFunction)
{
    int order;
    if (byFunction) {
        cValue result;
        if (Abandoned || !Call.Invoke || !Call.Invoke(Function, cValue(), {a, b}, result)) {
            Abandoned = true;
            return 0;
        }
        double number = Call.Convert().Integer(result);
        order = number < 0 ? -1 : number > 0 ? 1 : 0;
    } else if ((options & Numeric) != 0 && (a.Is(eValueKind::Number) || b.Is(eValueKind::Number)) &&
               !a.Is(eValueKind::Undefined) && !b.Is(eValueKind::Undefined)) {
        // Numbers go before other values, which compare as texts.
        if (!a.Is(eValueKind::Number))
            order = 1;
        else if (!b.Is(eValueKind::Number))
            order = -1;
        else
            order = a.AsNumber() < b.AsNumber() ? -1 : a.AsNumber() > b.AsNumber() ? 1 : 0;
    } else {
        std::string x = SortText(a, options);
        std::string y = SortText(b, options);
        int compared = x.compare(y);
        order = compared < 0 ? -1 : compared > 0 ? 1 : 0;
    }
    return (options & Descending) != 0 ? -order : order;
}

std::string cSortOrder::SortText(const cValue& value, int options) const
{
    std::string text = Call.Convert().Text(value);
    if ((options & CaseInsensitive) != 0) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    }
    return text;
}

// A stable merge sort of count items from first on.
void MergeSort(std::vector<sSortItem>& items, size_t first, size_t count, cSortOrder& order)
{
    std::vector<sSortItem> part(std::make_move_iterator(items.begin() + first),
                                std::make_move_iterator(items.begin() + first + count));
    std::vector<sSortItem> merged(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t left = 0; left < count; left += 2 * width) {
            size_t middle = std::min(left + width, count), right = std::min(left + 2 * width, count);
            size_t i = left, j = middle, k = left;
            while (i < middle && j < right)
                merged[k++] = std::move(order.Compare(part[j].Value, part[i].Value) < 0 ? part[j++] : part[i++]);
            while (i < middle)
                merged[k++] = std::move(part[i++]);
            while (j < right)
                merged[k++] = std::move(part[j++]);
        }
        part.swap(merged);
    }
    std::move(part.begin(), part.end(), items.begin() + first);
}

// The reference's quicksort, whose comparisons scripts see: the first item
// of a range is its pivot; from the start the items it is above are passed,
// from the end those it is not above, and the two found are swapped until
// the ends meet; the pivot then goes to its place, and the part before it
// is sorted before the part after. It stays within its items whatever the
// comparisons answer.
void ReferenceSort(std::vector<sSortItem>& items, cSortOrder& order)
{
    const double budget = OrderedComparisons + 2 * static_cast<double>(items.size()) *
                                                   std::log2(static_cast<double>(items.size()) + 1);
    std::vector<std::pair<size_t, size_t>> ranges{{0, items.size()}};
    while (!ranges.empty() && !order.Abandoned) {
        const size_t first = ranges.back().first, count = ranges.back().second;
        ranges.pop_back();
        if (count <= 1)
            continue;
        if (order.Comparisons > budget) {
            MergeSort(items, first, count, order);
            continue;
        }
        auto at = [&](size_t i) -> sSortItem& { return items[first + i]; };
        size_t begin = 1, end = count - 1;
        while (begin < end) {
            while (begin < end && order.Compare(at(0).Value, at(begin).Value) > 0)
                ++begin;
            while (end > begin && order.Compare(at(0).Value, at(end).Value) <= 0)
                --end;
            if (begin < end)
                std::swap(at(begin), at(end));
        }
        while (begin > 0 && order.Compare(at(0).Value, at(begin).Value) <= 0)
            --begin;
        std::swap(at(0), at(begin));
        ranges.emplace_back(first + begin + 1, count - begin - 1);
        ranges.emplace_back(first, begin);
    }
}

// What a sort orders: every index below the length, holes as undefined
// values; of an array longer than the player fills, only the elements it
// holds (dense is then false).
std::vector<sSortItem> SortItems(const cObject& array, bool& dense)
{
    std::vector<sSortItem> items;
    dense = array.Length() <= static_cast<double>(MaxMadeElements);
    if (dense) {
        for (uint32_t i = 0; i < array.Length(); ++i) {
            const cValue* element = array.Element(i);
            items.push_back({i, element != nullptr ? *element : cValue()});
        }
    } else {
        for (const auto& element : array.Elements())
            items.push_back({element.first, element.second.Value});
    }
    return items;
}

// Sorts the array and gives what sort and sortOn answer. Descending, for
// sort, orders the values ascending and writes them from the end. Only the
// values whose place changed are written, over whatever a comparison
// function put there meanwhile; of a sparse long array the holes go last.
cValue Sort(sNativeCall& call, cObject& array, const cArrayMaker& arrays, cSortOrder& order, int options,
            bool reversed, bool uniqueByText)
{
    bool dense;
    std::vector<sSortItem> items = SortItems(array, dense);
    ReferenceSort(items, order);
    if (order.Abandoned)
        return cValue();
    if ((options & UniqueSort) != 0) {
        bool equal = order.EqualFound;
        if (uniqueByText) {
            equal = false;
            for (size_t i = 1; i < items.size() && !equal; ++i)
                equal = order.CompareTexts(items[i - 1].Value, items[i].Value) == 0;
        }
        if (equal)
            return cValue::Number(0);
    }
    if (reversed)
        std::reverse(items.begin(), items.end());
    if ((options & ReturnIndexedArray) != 0) {
        std::vector<cValue> indexes;
        for (const sSortItem& item : items)
            indexes.push_back(cValue::Number(item.Index));
        return cValue::Object(arrays.Make(indexes));
    }
    if (dense) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Index != i)
                array.SetElement(static_cast<uint32_t>(i), std::move(items[i].Value));
        }
        return call.This;
    }
    cObject::tElements sorted;
    for (size_t i = 0; i < items.size(); ++i)
        sorted[static_cast<uint32_t>(i)] = std::move(items[i].Value);
    array.SetElements(std::move(sorted), array.Length());
    return call.This;
}

bool IsArray(const cValue& value)
{
    return value.Is(eValueKind::Object) && value.AsObject()->Kind() == eObjectKind::Array;
}

// The options of sortOn: one for every field, or a list of as many as the
// fields; another object gives none.
void TakeOptions(const sNativeCall& call, const cValue& options, std::vector<sSortKey>& keys)
{
    if (!options.Is(eValueKind::Object)) {
        for (sSortKey& key : keys)
            key.Options = call.Convert().Int32(options) & OptionBits;
    } else if (IsArray(options) && options.AsObject()->Length() == static_cast<double>(keys.size())) {
        for (uint32_t i = 0; i < keys.size(); ++i) {
            const cValue* option = options.AsObject()->Element(i);
            keys[i].Options = call.Convert().Int32(option != nullptr ? *option : cValue()) & OptionBits;
        }
    }
}

}  // namespace

cValue SortArray(sNativeCall& call, cObject& array, const cArrayMaker& arrays)
{
    // A first argument that is no number must be the comparison function.
    cValue first = call.Argument(0);
    bool byFunction = !call.Arguments.empty() && !first.Is(eValueKind::Number);
    if (byFunction && !(first.Is(eValueKind::Object) && first.AsObject()->IsCallable()))
        return cValue();
    size_t optionsAt = byFunction ? 1 : 0;
    int options = optionsAt < call.Arguments.size() ? call.Convert().Int32(call.Argument(optionsAt)) & OptionBits : 0;
    cSortOrder order(call, byFunction ? first : cValue(), {{"", options & ~Descending}}, false);
    return Sort(call, array, arrays, order, options, (options & Descending) != 0, byFunction);
}

cValue SortArrayOn(sNativeCall& call, cObject& array, const cArrayMaker& arrays)
{
    if (call.Arguments.empty())
        return cValue();
    // The fields: the texts of an array's elements, or one name.
    std::vector<sSortKey> keys;
    cValue fields = call.Argument(0);
    if (fields.Is(eValueKind::Object)) {
        const cObject& names = *fields.AsObject();
        if (!IsArray(fields) || names.Length() <= 0)
            return call.This;
        for (uint32_t i = 0; i < names.Length() && keys.size() < MaxMadeElements; ++i) {
            const cValue* name = names.Element(i);
            keys.push_back({call.Convert().Text(name != nullptr ? *name : cValue()), 0});
        }
    } else {
        keys.push_back({call.Convert().Text(fields), 0});
    }
    if (call.Arguments.size() >= 2)
        TakeOptions(call, call.Argument(1), keys);
    int first = keys.front().Options;
    cSortOrder order(call, cValue(), std::move(keys), true);
    return Sort(call, array, arrays, order, first, false, false);
}
