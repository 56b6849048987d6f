#pragma once
// TextSnapshot objects: the characters of the static texts a clip shows,
// in the order of their depths, for scripts to read, search and select.
// MovieClip.getTextSnapshot makes one through _global.TextSnapshot.
#include <memory>

#include "player/actions/value.h"

struct sBuiltins;

void AddTextSnapshotObject(const sBuiltins& builtins);

// getTextSnapshot, which clips answer to; it constructs what globals holds
// as "TextSnapshot" for the clip.
void AddTextSnapshotClipMethods(const sBuiltins& builtins, cObject& clipPrototype,
                                const std::weak_ptr<cObject>& globals);
