// PrintJob: the object movies use to print. A screen saver has no printer
// to offer, so a print job sees pages and paper of no size, which scripts
// cannot change. Its prototype stands alone, without Object's methods.
#include <memory>

#include "player/actions/builtins/standard_parts.h"

void AddPrintJob(const sBuiltins& builtins)
{
    auto prototype = std::make_shared<cObject>(eObjectKind::Object, nullptr);
    builtins.Constructor("PrintJob", [](sNativeCall&) { return cValue(); }, prototype);
    cValue none = cValue::Object(builtins.Function([](sNativeCall&) { return cValue::Number(0); }));
    for (const char* size : {"paperHeight", "paperWidth", "pageHeight", "pageWidth", "orientation"})
        prototype->SetAccessors(size, none, cValue(), builtins.Version);
}
