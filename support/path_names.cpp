/*
 * Takes paths apart and joins them as plain text, without asking the file system whether anything
 * exists. SplitPath and MakePath share IsPathSeparator and so agree on where a directory ends.
 * Both write only to the caller's buffers, within the sizes given.
 */
#include "support/path_names.h"

#include <cstring>

#include "support/text_buffer.h"

bool IsPathSeparator(char c)
{
    return c == '\\' || c == ':' || c == '/';
}

void SplitPath(const char* path, char* directory, size_t directorySize, char* name, size_t nameSize)
{
    size_t length = strlen(path);
    size_t split = length;  // index of the last separator, length when none
    // Counting one above the index lets the unsigned counter stop at 0.
    for (size_t i = length; i > 0; --i) {
        if (IsPathSeparator(path[i - 1])) {
            split = i - 1;
            break;
        }
    }
    bool found = split < length;
    if (directory != nullptr && directorySize > 0) {
        // For "C:\dir\a.txt" split is 6, which gives "C:\dir" here and "a.txt" as the name.
        size_t directoryLength = found ? split : 0;
        if (directoryLength >= directorySize)
            directoryLength = directorySize - 1;
        memcpy(directory, path, directoryLength);
        directory[directoryLength] = '\0';
    }
    if (name != nullptr)
        CopyText(name, nameSize, found ? path + split + 1 : path);
}

bool MakePath(char* out, size_t outSize, const char* directory, const char* name)
{
    bool fits = CopyText(out, outSize, directory != nullptr ? directory : "");
    if (fits && name != nullptr) {
        size_t length = strlen(out);
        // After an empty directory a '\' would turn a relative name into one at the root.
        if (length >= 2 && !IsPathSeparator(out[length - 1]))
            fits = AppendText(out, outSize, "\\");
        fits = fits && AppendText(out, outSize, name);
    }
    if (!fits && outSize > 0)
        out[0] = '\0';
    return fits;
}
