#pragma once
// Which movie the saver plays next. Movie 1 plays first, once; then the
// others (2 to the count) play in cycles, each cycle in a random order in
// which every one of them plays once, and a cycle never starts with the
// movie that ended the cycle before (when it has another to start with).
#include <cstdint>
#include <functional>

// The most movies a saver plays: movies after the 30th are never shown.
constexpr int32_t MaxMovieCount = 30;

class cMovieDeck {
public:
    // A random whole number from 0 to below limit (limit is at least 1).
    using cRandom = std::function<int32_t(int32_t limit)>;

    // The deck of count movies (cut to MaxMovieCount); none when count is
    // below 1.
    explicit cMovieDeck(int32_t count);

    int32_t MovieCount() const { return Count; }
    // The movies of the cycle not yet played.
    int32_t Size() const { return Left; }
    const int32_t* Cards() const { return Deck; }

    // Takes the movie to play after current out of the deck, refilling it
    // for a new cycle when it is empty. Movie 1 when there is no other.
    int32_t TakeNext(int32_t current, const cRandom& random);

private:
    void Refill();

    int32_t Count = 0;
    int32_t Left = 0;
    int32_t Deck[MaxMovieCount] = {};
};
