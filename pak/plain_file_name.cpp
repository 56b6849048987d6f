#include "pak/plain_file_name.h"

#include <cctype>
#include <cstring>

namespace {

// Device names that Windows opens instead of a file, with any extension.
bool IsReservedDeviceName(const char* name)
{
    std::string stem(name, strcspn(name, "."));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (stem == device)
            return true;
    }
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

bool IsForbiddenCharacter(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || strchr("<>\"|?*", c) != nullptr;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

}  // namespace

std::string PlainFileNameProblem(const char* name)
{
    if (name[0] == '\0')
        return "is empty";
    for (const char* c = name; *c != '\0'; ++c) {
        if (IsSeparator(*c))
            return "holds a directory or drive";
    }
    for (const char* c = name; *c != '\0'; ++c) {
        if (IsForbiddenCharacter(*c))
            return "holds characters that file names cannot hold";
    }
    // Windows drops trailing dots and blanks: "..", "." or " . " name a
    // folder, "movie.swf." another file than the one named.
    if (strspn(name, ". ") == strlen(name))
        return "names a folder, not a file";
    char last = name[strlen(name) - 1];
    if (last == '.' || last == ' ')
        return "ends in a dot or blank, which Windows drops";
    if (IsReservedDeviceName(name))
        return "is a reserved device name";
    return std::string();
}

std::string SafeFileName(const std::string& name, const std::string& fallback)
{
    size_t separator = name.find_last_of("\\/:");
    std::string safe = separator == std::string::npos ? name : name.substr(separator + 1);
    for (char& c : safe) {
        if (IsForbiddenCharacter(c))
            c = '_';
    }
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.pop_back();
    if (safe.empty() || !PlainFileNameProblem(safe.c_str()).empty())
        return fallback;
    return safe;
}

std::string MovieFileNameProblem(const char* name)
{
    if (name[0] == '\0')
        return "The movie has no file name.";
    std::string problem = PlainFileNameProblem(name);
    if (problem.empty())
        return problem;
    return std::string("The movie file name \"") + name + "\" " + problem + ".";
}
