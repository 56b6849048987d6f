/*
 * Cuts the count into nearly equal runs, starts threads for all but the last and works that one
 * itself before joining.
 */
#include "player/render/parallel_rows.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "player/render/frame_renderer.h"

void ForEachRun(int count, const std::function<void(int begin, int end)>& work, int minimum)
{
    if (count <= 0)
        return;
    int runs = std::clamp(count / std::max(minimum, 1), 1, MachineThreads());
    std::vector<std::thread> threads;
    int done = 0;  // runs handed to threads
    try {
        for (; done < runs - 1; ++done) {
            // Each run begins where the one before ended: 200 in 3 runs gives 0 to 66, 66 to 133
            // and 133 to 200.
            int begin = count * done / runs, end = count * (done + 1) / runs;
            threads.emplace_back(work, begin, end);
        }
    } catch (const std::system_error&) {
        // The calling thread does the runs no thread took.
    }
    work(count * done / runs, count);
    for (std::thread& thread : threads)
        thread.join();
}
