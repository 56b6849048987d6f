#pragma once
// Plays what a mixer makes through the system's wave output: a few short
// buffers kept full by a thread of its own, for a short, steady latency. A
// machine without a sound device plays nothing, without an error.
#include <windows.h>

#include <atomic>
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
    std::atomic<bool> Stopping{false};
    std::thread Feeder;
};
