#pragma once
// The global object: what every script can name without a path (Math,
// Date, String, Array, Object, MovieClip, Key, Mouse, getTimer, random,
// int, parseInt, parseFloat, isNaN, …). One is made per movie.
#include "player/actions/value.h"

struct sNativeCall;

tObjectRef MakeGlobalObject(int version);

// The standard objects and global functions (standard_objects.cpp).
void AddStandardObjects(cObject& globals, int version);

// The methods every movie clip answers to (movie_clip_methods.cpp).
tObjectRef MakeMovieClipPrototype(int version);

// Hides the clip methods that came with later file versions from older
// movies, as if they were not there: the drawing methods, getDepth and
// setMask before version 6, getNextHighestDepth and getInstanceAtDepth
// before 7, the bitmap methods and getRect before 8. Called once every
// method is on the prototype.
void HideLaterClipMethods(cObject& prototype, int version);

// The clip a method was called on (its variables object is "this"), or
// null.
cMovieClip* ThisClip(const sNativeCall& call);

// The display list depth of a script depth (a 32-bit integer); false when
// it is out of range.
bool DisplayDepthOf(const cValue& depth, int version, int& displayDepth);

// The methods of clips that measure them (movie_clip_geometry.cpp); the
// rectangles they make inherit from objectPrototype.
void AddClipGeometryMethods(cObject& prototype, const tObjectRef& objectPrototype, int version);

// What version 8 movies set on clips to change how they are drawn
// (filters, blendMode, cacheAsBitmap; movie_clip_effects.cpp).
void AddClipEffectProperties(cObject& prototype, const tObjectRef& globals, int version);

// The drawing methods of clips (drawing_methods.cpp).
void AddClipDrawingMethods(cObject& prototype, int version);

// setMask, which masks a clip by another clip or text field (movie_clip_masks.cpp).
void AddMaskMethod(cObject& prototype, int version);

// "String", "Number" or "Boolean": the constructor of the objects that
// stand for those kinds of value; null for other kinds.
const char* PrimitiveConstructor(eValueKind kind);

// The prototype holding the methods of values of a constructor the globals
// define ("String", "Number", "Boolean", "MovieClip", …), or null.
tObjectRef PrototypeOf(const cObject& globals, const char* constructor, int version);

// The classes Object.registerClass linked to library symbols: the
// constructor of each symbol by its name. Null when scripts replaced Object.
tObjectRef ClassRegistry(const cObject& globals, int version);
