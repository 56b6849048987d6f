#pragma once
// Yes or no as the version 4 actions answer it: 1 or 0 in version 4
// movies, a boolean from version 5 on.
#include "player/actions/value.h"

inline cValue Truth(bool yes, int version)
{
    return version < 5 ? cValue::Number(yes ? 1 : 0) : cValue::Boolean(yes);
}
