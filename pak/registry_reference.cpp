#include <windows.h>

#include "pak/registry_reference.h"
#include "support/registry.h"
#include "support/text_buffer.h"

bool ResolveReference(const char* text, const char* fallback, char* out, size_t size)
{
    if (!IsRegistryReference(text)) {
        CopyText(out, size, text);
        return true;
    }
    CopyText(out, size, fallback);
    char keyPath[ReferencePartSize];
    char valueName[ReferencePartSize];
    if (!SplitRegistryReference(text, keyPath, valueName))
        return false;
    cRegistry registry;
    if (!registry.Open(HKEY_LOCAL_MACHINE, keyPath))
        return false;
    registry.ReadString(valueName, fallback, static_cast<uint32_t>(size), out);
    registry.Close();
    return true;
}
