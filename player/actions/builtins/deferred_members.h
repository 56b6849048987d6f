#pragma once
// Properties the reference puts on the prototype a class has when it
// makes an object of it, rather than once: a script that gives the class
// a new prototype finds them there after the next object is made. One the
// prototype has already stays as it is. They are declared once, on an
// object of their own, and copied from there.
#include <memory>

#include "player/actions/builtins/standard_parts.h"

class cDeferredMembers {
public:
    cDeferredMembers(const sBuiltins& builtins, const char* className, const tMembers& members);

    void PutOn(cObject& prototype, int version) const;

    // On the prototype the global class has now; nothing when it has none.
    void PutOnClass(int version) const;

private:
    std::weak_ptr<cObject> Globals;
    const char* ClassName;
    tObjectRef Declared;
};

using tDeferredMembers = std::shared_ptr<const cDeferredMembers>;
