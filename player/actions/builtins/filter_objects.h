#pragma once
// The filter objects of scripts (flash.filters): each keeps the filter it
// stands for as the player's own state, its properties read from and
// written to that filter.
#include <memory>
#include <string>
#include <vector>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/host_object.h"
#include "player/swf/filters.h"

// Scripts reach the filter through the properties each class's prototype
// declares, which Read and Write serve.
class cFilterHost : public cHostObject {
public:
    cFilterHost(const sFilter& filter, const cArrayMaker& arrays) : Filter(filter), Arrays(arrays) {}
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }
    // Whether name is a property of this filter's class; value is what it reads.
    bool Read(const std::string& name, cValue& value);
    // Whether name is a property of this filter's class, which the write changed.
    bool Write(const std::string& name, const cValue& value, int version);

    sFilter Filter;

private:
    cArrayMaker Arrays;
};

// A new filter object standing for filter, of the class flash.filters
// names for its kind in globals now; undefined when there is none.
cValue MakeFilterObject(const sFilter& filter, const cObject& globals, const cArrayMaker& arrays, int version);
