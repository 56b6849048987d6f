#pragma once
// What movie scripts need from the world outside the player: where their
// commands and trace lines go, the clocks, chance, the keyboard and the
// mouse pointer. The control and the tools fill these in; tests record them.
#include <cstdint>
#include <functional>
#include <string>

struct sScriptHooks {
    // A "FSCommand:" address: the rest of the address and the target.
    std::function<void(const std::string& command, const std::string& arguments)> FSCommand;
    // Trace output of the scripts, in UTF-8 whatever the movie's version
    // (the text of movies before version 6 is read as Latin-1).
    std::function<void(const std::string& line)> Trace;
    // The player's own notes (other addresses, abandoned scripts); they go
    // to Trace when this is empty.
    std::function<void(const std::string& line)> Note;
    // Milliseconds since the movie started.
    std::function<double()> Time;
    // The date and time now, in milliseconds since 1970-01-01 00:00 UTC; the
    // system clock when empty.
    std::function<double()> Now;
    // A number from 0 to limit - 1.
    std::function<uint32_t(uint32_t limit)> Random;
    // Whether the key with this virtual-key code is held down.
    std::function<bool(int code)> IsKeyDown;
    // The virtual-key code of the last key pressed, 0 before any.
    std::function<int()> LastKey;
    // Shows (true) or hides the mouse pointer over the movie.
    std::function<void(bool visible)> ShowMouse;
    // The link of a text field's markup (<a href>) that the user clicked,
    // with its target window: web and mail addresses only.
    std::function<void(const std::string& url, const std::string& target)> OpenLink;
    // Keep small blobs of the movie's shared objects between runs, by keys
    // the scripts choose (any text). ReadStored gives the blob kept under a
    // key (false: none); WriteStored keeps one, an empty blob removing it,
    // and says whether it could. Without them nothing is kept.
    std::function<bool(const std::string& key, std::string& blob)> ReadStored;
    std::function<bool(const std::string& key, const std::string& blob)> WriteStored;
};

// Sends one of the player's own notes where the hooks want it.
inline void SendNote(const sScriptHooks& hooks, const std::string& line)
{
    if (hooks.Note)
        hooks.Note(line);
    else if (hooks.Trace)
        hooks.Trace(line);
}
