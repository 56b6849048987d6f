#pragma once
// Array's sort and sortOn: the values ordered as the reference orders
// them, comparison by comparison, with its sorting options.
#include "player/actions/builtins/standard_parts.h"

// The options, as Array names them.
namespace SortOption {
constexpr int CaseInsensitive = 1, Descending = 2, UniqueSort = 4, ReturnIndexedArray = 8, Numeric = 16;
}  // namespace SortOption

// sort([compare], [options]) and sortOn(fields, [options]) on array.
cValue SortArray(sNativeCall& call, cObject& array, const cArrayMaker& arrays);
cValue SortArrayOn(sNativeCall& call, cObject& array, const cArrayMaker& arrays);
