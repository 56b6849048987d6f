#include <cctype>
#include <cstring>

#include "pak/registry_reference.h"

namespace {

// Copies the characters from first up to end into part; false when they
// do not fit.
bool TakePart(const char* first, const char* end, char (&part)[ReferencePartSize])
{
    size_t length = static_cast<size_t>(end - first);
    if (length >= ReferencePartSize)
        return false;
    memcpy(part, first, length);
    part[length] = '\0';
    return true;
}

}  // namespace

bool IsRegistryReference(const char* text)
{
    static const char prefix[] = "<registry";
    for (size_t i = 0; i + 1 < sizeof prefix; ++i) {
        if (text[i] == '\0' || tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool SplitRegistryReference(const char* text, char (&keyPath)[ReferencePartSize],
                            char (&valueName)[ReferencePartSize])
{
    const char* firstComma = strchr(text, ',');
    if (firstComma == nullptr)
        return false;
    const char* secondComma = strchr(firstComma + 1, ',');
    if (secondComma == nullptr)
        return false;
    const char* close = strchr(secondComma + 1, '>');
    if (close == nullptr)
        return false;
    return TakePart(firstComma + 1, secondComma, keyPath) && TakePart(secondComma + 1, close, valueName);
}
