#pragma once
// The objects scripts have reached. Objects keep one another alive by
// shared references, so objects that refer to one another in a cycle (an
// object that holds itself, a function kept among the variables it closes
// over) would outlive their movie. When the movie ends, ReleaseAll empties
// every object reachable from the reached ones, which breaks the cycles.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "player/actions/value.h"

class cReachedObjects {
public:
    void Add(const tObjectRef& object);

    // Adds every object reachable from root: the player's built-ins, which
    // hold one another (a prototype and its constructor), stay released at
    // the end even when scripts cut them off from the global object.
    void AddAll(const tObjectRef& root);

    // Empties every object reachable from the reached ones and from root:
    // their properties, elements, prototypes and code.
    void ReleaseAll(const tObjectRef& root);

private:
    // Root, the reached objects and everything they hold.
    std::vector<tObjectRef> Reachable(const tObjectRef& root) const;

    // Keyed by address; an entry whose object is gone may be taken over
    // by a new object at the same address.
    std::unordered_map<const cObject*, std::weak_ptr<cObject>> Objects;
    size_t PruneAt = 1024;  // entries of objects that are gone go at this size
};
