#pragma once
// What the mouse does to a movie's buttons and to clips that take the
// mouse (those with onPress, onRelease, … or press and release clip
// events): the object under the mouse is the topmost enabled button whose
// hit state the mouse is on, or clip with such handlers whose shapes it is
// on (a clip that takes the mouse takes it for everything inside it).
// The object hears its roll over and out while the button is up; the one
// pressed hears press, drag out and over, and release or release outside,
// and no other object hears anything until the button goes up. Buttons
// show their over state while the mouse is on them, their down state while
// pressed with the mouse on them.
#include <cstdint>
#include <memory>

#include "player/actions/value.h"

class cMovieClip;

// The topmost text field whose box holds the stage point (x, y), in twips,
// and the point in the field's space; null when there is none.
tObjectRef FieldAt(cMovieClip& root, double x, double y, double& fieldX, double& fieldY);

class cMouseInput {
public:
    // The mouse at (x, y) on the stage, in twips: queues what changed.
    void Move(cMovieClip& root, int32_t x, int32_t y);
    void Press(cMovieClip& root);
    void Release(cMovieClip& root);

    // Whether the mouse is on an object that takes it and wants the hand cursor.
    bool OverHandCursor() const;
    // Whether the button went down on a button or clip that takes the mouse.
    bool PressedOnTarget() const { return Pressed.Get() != nullptr; }

private:
    struct sTarget {
        cMovieClip* Clip = nullptr;
        std::weak_ptr<const bool> Alive;
        cMovieClip* Get() const { return Alive.expired() ? nullptr : Clip; }
    };

    // Finds what is under the mouse and queues the transitions since the last look.
    void Update(cMovieClip& root);
    void SetHovered(cMovieClip* clip);

    int32_t X = 0, Y = 0;
    bool Down = false;
    sTarget Hovered;         // under the mouse while the button is up
    sTarget Pressed;         // pressed, while the button is down
    bool PressedOver = false;  // the mouse is on the pressed object
};
