#include "saver/movie_deck.h"

#include <algorithm>

cMovieDeck::cMovieDeck(int32_t count) : Count(std::clamp(count, 0, MaxMovieCount))
{
    if (Count >= 1)
        Refill();
}

void cMovieDeck::Refill()
{
    if (Count <= 1) {
        Deck[0] = 1;
        Left = 1;
        return;
    }
    for (int32_t id = 2; id <= Count; ++id)
        Deck[id - 2] = id;
    Left = Count - 1;
}

int32_t cMovieDeck::TakeNext(int32_t current, const cRandom& random)
{
    if (Count < 1)
        return 1;
    int32_t previous = Count >= 2 ? current : -1;
    if (Left == 0)
        Refill();
    // A deck of one movie has no other to start with: with two movies the
    // cycle after movie 2 is movie 2 again. Otherwise the choice is among
    // the cards other than the previous movie.
    int32_t slot = 0;
    if (Left > 1) {
        const int32_t* found = std::find(Deck, Deck + Left, previous);
        int32_t excluded = found != Deck + Left ? static_cast<int32_t>(found - Deck) : Left;
        int32_t choices = excluded < Left ? Left - 1 : Left;
        slot = std::clamp(random(choices), 0, choices - 1);
        if (slot >= excluded)
            ++slot;
    }
    int32_t next = Deck[slot];
    --Left;
    Deck[slot] = Deck[Left];
    return next;
}
