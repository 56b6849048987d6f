#pragma once
// Registry references: a package text of the form
//   <registry,KEY PATH,VALUE NAME>
// (the prefix in any letter case) names a value below HKEY_LOCAL_MACHINE
// to be read at run time instead of holding the final text.
#include <cstddef>

constexpr size_t ReferencePartSize = 256;

// Whether text starts with "<registry", compared without regard to case.
bool IsRegistryReference(const char* text);

// Takes key path and value name out of a registry reference. False when the
// reference is malformed (no second comma, no ">" after it) or a part does
// not fit its 256-byte buffer.
bool SplitRegistryReference(const char* text, char (&keyPath)[ReferencePartSize],
                            char (&valueName)[ReferencePartSize]);

// Writes the final text into out (size bytes, cut to fit): an ordinary text
// stands for itself; a reference gives the value it names, or fallback. The
// result tells whether the resolution succeeded (false for a malformed
// reference or a key that cannot be opened).
bool ResolveReference(const char* text, const char* fallback, char* out, size_t size);
