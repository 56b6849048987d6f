#pragma once
// Splitting and joining of directory and file names. Path separators are
// '\', ':' and '/'. Outputs are bounded buffers (the system's paths live in
// buffers of PathBufferSize bytes).
#include <cstddef>

constexpr size_t PathBufferSize = 260;

bool IsPathSeparator(char c);

// Splits path at its last separator, which belongs to neither part. Without
// a separator the name is the whole path and the directory is empty. Each
// part is written only where a buffer is given; a part that does not fit its
// buffer is cut.
void SplitPath(const char* path, char* directory, size_t directorySize, char* name, size_t nameSize);

// Joins directory and name, putting a '\' between them when the directory
// has at least two characters and does not end in a separator. Either may
// be null. Returns false, leaving an empty text, when the result does not
// fit the buffer: a cut path would name another file.
bool MakePath(char* out, size_t outSize, const char* directory, const char* name);
