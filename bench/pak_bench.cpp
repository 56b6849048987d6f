// Package container speed:
//  1. Opening reads only the header and the directory: the open time of two
//     packages with the same 2,000-entry directory, one holding about 1 MB
//     of object data and one about 1 GB, should be nearly the same.
//  2. Get of a 64 MB object against reading the same bytes with one ReadFile.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pak/pak_file.h"

namespace {

constexpr int EntryCount = 2000;

double Seconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Action>
double MedianSeconds(int runs, Action action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double start = Seconds();
        action();
        times.push_back(Seconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A package of EntryCount movie data objects of objectSize bytes each.
void MakePackage(const std::string& path, uint32_t objectSize)
{
    std::vector<char> object(objectSize, 'm');
    cPakFile pak(path, false, nullptr, GENERIC_READ | GENERIC_WRITE);
    for (int id = 1; id <= EntryCount; ++id)
        pak.Put(PakTypes::MovieData, id, object.data(), objectSize);
}

double OpenSeconds(const std::string& path)
{
    return MedianSeconds(101, [&] { cPakFile pak(path, true); });
}

}  // namespace

int main()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string small = std::string(temp) + "vmx-bench-small.pak";
    std::string large = std::string(temp) + "vmx-bench-large.pak";
    std::string single = std::string(temp) + "vmx-bench-64mb.pak";

    printf("making packages of %d entries (1 MB and 1 GB of objects)...\n", EntryCount);
    fflush(stdout);
    MakePackage(small, 512);
    MakePackage(large, 512 * 1024);
    double smallOpen = OpenSeconds(small);
    double largeOpen = OpenSeconds(large);
    printf("open, 1 MB of objects:  %.3f ms (median of 101)\n", smallOpen * 1e3);
    printf("open, 1 GB of objects:  %.3f ms (median of 101)\n", largeOpen * 1e3);
    printf("difference: %.1f %% of the smaller time\n",
           100.0 * (std::max(smallOpen, largeOpen) / std::min(smallOpen, largeOpen) - 1.0));
    DeleteFileA(small.c_str());
    DeleteFileA(large.c_str());

    const uint32_t size = 64u << 20;
    {
        std::vector<char> object(size, 'g');
        cPakFile pak(single, false, nullptr, GENERIC_READ | GENERIC_WRITE);
        pak.Put(PakTypes::MovieData, 1, object.data(), size);
    }
    cPakFile pak(single, true);
    double getTime = MedianSeconds(15, [&] {
        uint32_t got = 0;
        cPakFile::Free(pak.Get(PakTypes::MovieData, 1, got));
    });
    double readTime = MedianSeconds(15, [&] {
        HANDLE file = CreateFileA(single.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        char* buffer = static_cast<char*>(malloc(size));
        DWORD done = 0;
        ReadFile(file, buffer, size, &done, nullptr);
        free(buffer);
        CloseHandle(file);
    });
    printf("Get of a 64 MB object:  %.1f ms (%.0f MB/s)\n", getTime * 1e3, 64 / getTime);
    printf("one ReadFile of 64 MB:  %.1f ms (%.0f MB/s)\n", readTime * 1e3, 64 / readTime);
    printf("Get speed: %.0f %% of one ReadFile\n", 100.0 * readTime / getTime);
    DeleteFileA(single.c_str());
    return 0;
}
