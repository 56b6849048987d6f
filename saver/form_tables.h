#pragma once
// The designed settings of the program's forms.
#include "framework/form.h"

extern const sFormTable Form_Saver;
