#pragma once
// Work on the rows (or columns) of a picture spread over the machine's
// threads: each thread takes one run of whole rows, so that what is done
// does not depend on how many threads do it.
#include <functional>

// Calls work(begin, end) on runs of [0, count) covering it once, on up to
// one thread a core (the calling one among them); runs are at least
// minimum long.
void ForEachRun(int count, const std::function<void(int begin, int end)>& work, int minimum = 64);
