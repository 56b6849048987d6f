#include "player/control/script_events.h"

void cScriptEventQueue::Add(eScriptEvent kind, const std::string& text, const std::string& arguments)
{
    size_t bytes = text.size() + arguments.size();
    if (Events.size() < MaxScriptEvents && bytes <= MaxScriptEventBytes - Bytes) {
        Events.push_back({kind, text, arguments});
        Bytes += bytes;
    } else if (!Dropped) {
        Dropped = true;
        Events.push_back({eScriptEvent::Trace, "Scripts sent too much in one frame; the rest was dropped.", ""});
    }
}

std::vector<sScriptEvent> cScriptEventQueue::Take()
{
    std::vector<sScriptEvent> events;
    events.swap(Events);
    Clear();
    return events;
}

void cScriptEventQueue::Clear()
{
    Events.clear();
    Bytes = 0;
    Dropped = false;
}
