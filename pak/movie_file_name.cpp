/*
 * Decides whether a stored movie name can serve as a plain file name. The checks run in order and
 * the first that fails supplies the message; an empty result means that all passed.
 */
#include "pak/movie_file_name.h"

#include <cctype>
#include <cstring>

namespace {

// Device names that Windows opens instead of a file, with any extension.
bool IsReservedDeviceName(const char* name)
{
    // Only the part before the first dot counts: "con .tar.txt" gives "con ", then "con", and
    // matches as "CON".
    std::string stem(name, strcspn(name, "."));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (stem == device)
            return true;
    }
    // COM1 to COM9 and LPT1 to LPT9 match; COM0 and COM10 do not.
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string MovieFileNameProblem(const char* name)
{
    std::string quoted = std::string("The movie file name \"") + name + "\"";
    if (name[0] == '\0')
        return "The movie has no file name.";
    if (strpbrk(name, "\\/:") != nullptr)
        return quoted + " holds a directory or drive.";
    for (const char* c = name; *c != '\0'; ++c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (static_cast<unsigned char>(*c) < 0x20 || strchr("<>\"|?*", *c) != nullptr)
            return quoted + " holds characters that file names cannot hold.";
    }
    // Windows drops trailing dots and blanks: "..", "." or " . " name a folder.
    if (strspn(name, ". ") == strlen(name))
        return quoted + " names a folder, not a file.";
    if (IsReservedDeviceName(name))
        return quoted + " is a reserved device name.";
    return std::string();
}
