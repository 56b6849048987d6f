#include <cmath>

#include "player/actions/builtins/globals.h"
#include "player/actions/conversions.h"
#include "player/actions/native.h"

void AddStandardObjects(cObject& globals, int version)
{
    SetNativeMethod(globals, "isNaN", [](sNativeCall& call) {
        return cValue::Boolean(std::isnan(ToNumber(call.Argument(0), call.Version)));
    }, version);
}
