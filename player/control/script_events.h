#pragma once
// What a movie's scripts sent during a frame: commands, trace lines and
// the links of its fields the user clicked, in the order they were sent. They are held until the frame's work is over,
// so that their receivers may change the control or release it.
#include <string>
#include <vector>

enum class eScriptEvent { Command, Trace, Link };

struct sScriptEvent {
    eScriptEvent Kind;
    std::string Text;       // the command, the trace line or the link's address
    std::string Arguments;  // a command's arguments, a link's target
};

// A frame's events beyond these bounds are dropped, with one note in their place.
constexpr size_t MaxScriptEvents = 1000;
constexpr size_t MaxScriptEventBytes = 1u << 20;

class cScriptEventQueue {
public:
    void Add(eScriptEvent kind, const std::string& text, const std::string& arguments = std::string());
    // The events so far, in order; the queue is then empty.
    std::vector<sScriptEvent> Take();
    void Clear();

private:
    std::vector<sScriptEvent> Events;
    size_t Bytes = 0;
    bool Dropped = false;
};
