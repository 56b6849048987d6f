/*
 * Checks the order in which cMovieDeck deals movie ids. PlayOrder feeds each id it receives back
 * as the previous one, so a run behaves like a player that starts with movie 1 and asks for a
 * successor after every play. The first two tests play through seeded engines, so a failure can be
 * repeated; the last one passes a source that ignores the limit it is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "saver/movie_deck.h"

namespace {

// Plays plays movies after movie 1 with a seeded random source.
std::vector<int32_t> PlayOrder(int32_t count, size_t plays, unsigned seed)
{
    cMovieDeck deck(count);
    std::mt19937 engine(seed);
    // The remainder lies in 0..limit-1, so limit must be above zero.
    auto random = [&engine](int32_t limit) { return static_cast<int32_t>(engine() % static_cast<uint32_t>(limit)); };
    std::vector<int32_t> ids = {1};
    for (size_t i = 0; i < plays; ++i)
        ids.push_back(deck.TakeNext(ids.back(), random));
    return ids;
}

}  // namespace

TEST(MovieDeck, CyclesPlayEveryOtherMovieOnceAndNeverRepeatAtTheirBoundary)
{
    for (int32_t count : {3, 4, 7, 30}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << count << " movies, seed " << seed);
            const size_t cycle = static_cast<size_t>(count - 1);
            // With 4 movies a cycle is 3 plays: 18 plays follow movie 1, and start takes the
            // values 1, 4, 7, 10, 13 and 16.
            std::vector<int32_t> ids = PlayOrder(count, 6 * cycle, seed);
            std::vector<int32_t> others(cycle);
            std::iota(others.begin(), others.end(), 2);
            for (size_t start = 1; start < ids.size(); start += cycle) {
                std::vector<int32_t> played(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                            ids.begin() + static_cast<std::ptrdiff_t>(start + cycle));
                std::sort(played.begin(), played.end());
                ASSERT_EQ(played, others) << "cycle from play " << start;
                // The sorted comparison already rules out duplicates inside a cycle, so only its
                // first play needs comparing with the play before.
                ASSERT_NE(ids[start], ids[start - 1]) << "play " << start;
            }
        }
    }
}

TEST(MovieDeck, SmallAndOversizedDecks)
{
    const struct {
        int32_t Count;
        std::vector<int32_t> Ids;  // from the first movie on
    } cases[] = {
        {1, {1, 1, 1, 1}},
        {2, {1, 2, 2, 2}},  // the second movie has no other to follow it
        {0, {1, 1}},        // an empty package has nothing else to offer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        // PlayOrder puts movie 1 in front itself, hence one play fewer than the ids expected.
        EXPECT_EQ(PlayOrder(c.Count, c.Ids.size() - 1, 1), c.Ids);
    }
    cMovieDeck oversized(31);
    EXPECT_EQ(oversized.MovieCount(), MaxMovieCount);
    std::vector<int32_t> cards(oversized.Cards(), oversized.Cards() + oversized.Size());
    std::sort(cards.begin(), cards.end());
    std::vector<int32_t> expected(MaxMovieCount - 1);
    std::iota(expected.begin(), expected.end(), 2);
    EXPECT_EQ(cards, expected);
    EXPECT_EQ(cMovieDeck(-5).MovieCount(), 0);
}

TEST(MovieDeck, ARandomSourceOutOfRangeNeitherRepeatsNorLeavesTheDeck)
{
    cMovieDeck deck(5);
    std::vector<int32_t> ids = {1};
    for (int32_t wild : {-7, 99, 0, 1000, -1, 3, 3, 3}) {
        ids.push_back(deck.TakeNext(ids.back(), [wild](int32_t) { return wild; }));
        ASSERT_GE(ids.back(), 2);
        ASSERT_LE(ids.back(), 5);
    }
    // ids[0] is the starting movie. Four cards make a cycle, so ids[1] to ids[4] are the first one
    // and ids[5] opens the second.
    std::vector<int32_t> firstCycle(ids.begin() + 1, ids.begin() + 5);
    std::sort(firstCycle.begin(), firstCycle.end());
    EXPECT_EQ(firstCycle, (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_NE(ids[5], ids[4]);
}
