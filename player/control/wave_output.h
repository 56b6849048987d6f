#pragma once
// Plays what a mixer makes through the system's wave output: a few short
// buffers kept full by a thread of its own, for a short, steady latency. A
// machine without a sound device plays nothing, without an error. Some
// devices report buffers played as soon as they took them; the mix never
// runs further ahead of the clock than the buffers hold, so that the
// movie's streams keep to real time.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class cSoundMixer;

// Each buffer holds this many milliseconds; this many are queued.
constexpr int WaveBufferMs = 40;
constexpr int WaveBufferCount = 3;

class cWaveOutput {
public:
    // Opens the device and starts playing the mixer.
    explicit cWaveOutput(std::shared_ptr<cSoundMixer> mixer);
    // Stops and closes the device.
    ~cWaveOutput();
    cWaveOutput(const cWaveOutput&) = delete;
    cWaveOutput& operator=(const cWaveOutput&) = delete;

    // Whether a device was opened.
    bool IsOpen() const { return Device != nullptr; }

private:
    void Run();
    // Mixes the next piece into a buffer and queues it.
    void Fill(WAVEHDR& header);

    std::shared_ptr<cSoundMixer> Mixer;
    HWAVEOUT Device = nullptr;
    HANDLE Done = nullptr;  // set by the device when a buffer was played
    std::vector<std::vector<int16_t>> Buffers;
    std::vector<WAVEHDR> Headers;
    ULONGLONG Started = 0;  // milliseconds of the system's clock
    uint64_t Mixed = 0;  // frames mixed since then
    std::atomic<bool> Stopping{false};
    std::thread Feeder;
};
