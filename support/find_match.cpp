/*
 * Tests one directory entry's name and attribute bits against a search mask.
 */
#include "support/find_match.h"

#include <cstring>

bool FindEntryMatches(uint32_t mask, const char* name, uint32_t attributes)
{
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0 || mask == 0)
        return false;
    // Attributes of 0 share no bit with mask 0x80, so the second test admits them.
    return (mask & attributes) != 0 || ((mask & AttributeNormal) != 0 && attributes == 0);
}
