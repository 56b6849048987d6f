// PrintJob: the object movies use to print. A screen saver has no printer
// to offer: start answers false, so no page is added or sent, and a print
// job sees pages and paper of no size, which scripts cannot change. Its
// methods are names of version 7 on; its prototype stands alone, without
// Object's methods.
#include <memory>

#include "player/actions/builtins/standard_parts.h"

void AddPrintJob(const sBuiltins& builtins)
{
    auto prototype = std::make_shared<cObject>(eObjectKind::Object, nullptr);
    builtins.Constructor("PrintJob", [](sNativeCall&) { return cValue(); }, prototype);
    auto no = [](sNativeCall&) { return cValue::Boolean(false); };
    tMembers members = {
        Member::Method("start", Member::HiddenPermanent | Member::From7, no),
        Member::Method("addPage", Member::HiddenPermanent | Member::From7, no),
        Member::Method("send", Member::HiddenPermanent | Member::From7, [](sNativeCall&) { return cValue(); }),
    };
    for (const char* size : {"paperHeight", "paperWidth", "pageHeight", "pageWidth", "orientation"})
        members.push_back(Member::Property(size, 0, [](sNativeCall&) { return cValue::Number(0); }));
    builtins.Declare(*prototype, members);
}
