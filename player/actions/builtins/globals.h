#pragma once
// The global object: what every script can name without a path (Math,
// Date, String, Array, Object, MovieClip, Key, Mouse, getTimer, random,
// int, parseInt, parseFloat, isNaN, …). One is made per movie.
#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/value.h"

struct sNativeCall;

tObjectRef MakeGlobalObject(int version);

// The standard objects and global functions (standard_objects.cpp); what
// made them, for the parts added after them.
sBuiltins AddStandardObjects(const tObjectRef& globals, int version);

// The prototype of movie clips, with the members every clip answers to
// (movie_clip_methods.cpp). Some of them look up classes in globals when
// they run.
tObjectRef MakeMovieClipPrototype(const sBuiltins& builtins, const std::weak_ptr<cObject>& globals);

// The clip a method was called on (its variables object is "this"), or
// null.
cMovieClip* ThisClip(const sNativeCall& call);

// getDepth, of clips and buttons: the script depth of "this".
cValue ClipDepth(sNativeCall& call);

// The display list depth of a script depth (a 32-bit integer); false when
// it is out of range.
bool DisplayDepthOf(const cValue& depth, int version, int& displayDepth);

// The parts of the clip prototype: the methods that measure clips
// (movie_clip_geometry.cpp), whose rectangles have no prototype;
// what version 8 movies set on clips to change how they are drawn
// (filters, blendMode, cacheAsBitmap, attachBitmap; movie_clip_effects.cpp);
// the drawing methods (drawing_methods.cpp); setMask, which masks a clip by
// another clip or text field (movie_clip_masks.cpp).
tMembers ClipGeometryMethods();
tMembers ClipEffectMembers(const sBuiltins& builtins, const std::weak_ptr<cObject>& globals);
tMembers ClipDrawingMethods();
tMembers MaskMethods();

// "String", "Number" or "Boolean": the constructor of the objects that
// stand for those kinds of value; null for other kinds.
const char* PrimitiveConstructor(eValueKind kind);

// The prototype holding the methods of values of a constructor the globals
// define ("String", "Number", "Boolean", "MovieClip", …), or null.
tObjectRef PrototypeOf(const cObject& globals, const char* constructor, int version);

// The classes Object.registerClass linked to library symbols: the
// constructor of each symbol by its name. Null when scripts replaced Object.
tObjectRef ClassRegistry(const cObject& globals, int version);
