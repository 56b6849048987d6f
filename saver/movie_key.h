#pragma once
// What a key pressed while the saver watches does: by default it ends the
// saver; the playing movie's own key may instead switch to interactive
// mode or open the movie's link.
#include <cstdint>

#include "pak/media_records.h"

enum class eKeyOutcome {
    EndSaver,
    EnterInteractive,  // the key is the movie's: it does not end the saver
    OpenLink,          // the link opens, and the saver is asked to end
};

struct sKeyPress {
    uint32_t Key = 0;           // the virtual key code
    bool WithAlt = false;       // a system key (Alt held, or F10)
    bool PasswordSet = false;   // ending asks for the screen saver password
    bool ErrorShown = false;    // the error line runs instead of a movie
    bool MovieLoaded = false;   // a movie is the current one
    uint32_t MovieKey = 0;      // the current movie's key and what it does
    uint8_t MovieKeyAction = kaNone;
};

// The movie's key acts only as a plain key press of exactly that key, with
// no password set and no error line running.
eKeyOutcome DecideKey(const sKeyPress& press);
