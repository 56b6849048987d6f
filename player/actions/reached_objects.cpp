#include "player/actions/reached_objects.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "player/actions/interpreter_run.h"

void cReachedObjects::Add(const tObjectRef& object)
{
    // Scripts reach the same objects over and over (a method's "this" for
    // each member it reads): each is looked up once. Its entry stays while
    // it lives, as only entries of gone objects go.
    if (object == nullptr || object->ReachedBy == this)
        return;
    object->ReachedBy = this;
    auto [entry, added] = Objects.try_emplace(object.get(), object);
    if (!added && entry->second.expired())
        entry->second = object;
    if (Objects.size() < PruneAt)
        return;
    for (auto gone = Objects.begin(); gone != Objects.end();)
        gone = gone->second.expired() ? Objects.erase(gone) : std::next(gone);
    PruneAt = std::max<size_t>(1024, 2 * Objects.size());
}

std::vector<tObjectRef> cReachedObjects::Reachable(const tObjectRef& root) const
{
    std::vector<tObjectRef> all;
    std::unordered_set<const cObject*> seen;
    auto visit = [&](const tObjectRef& object) {
        if (object != nullptr && seen.insert(object.get()).second)
            all.push_back(object);
    };
    visit(root);
    for (const auto& [address, object] : Objects)
        visit(object.lock());
    for (size_t i = 0; i < all.size(); ++i) {
        const cObject& object = *all[i];
        for (const cValue& value : object.HeldValues())
            visit(value.AsObject());
        visit(object.Prototype());
        if (object.Code != nullptr) {
            for (const tObjectRef& scope : static_cast<const sScriptFunction&>(*object.Code).Scope)
                visit(scope);
        }
    }
    return all;
}

void cReachedObjects::AddAll(const tObjectRef& root)
{
    for (const tObjectRef& object : Reachable(root))
        Add(object);
}

void cReachedObjects::ReleaseAll(const tObjectRef& root)
{
    for (const tObjectRef& object : Reachable(root))
        object->Clear();
    Objects.clear();
}
