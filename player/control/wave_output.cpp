#include "player/control/wave_output.h"

#include <mmsystem.h>

#include "player/sound/sound_mixer.h"

cWaveOutput::cWaveOutput(std::shared_ptr<cSoundMixer> mixer) : Mixer(std::move(mixer))
{
    Done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = MixRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = MixRate * 4;
    if (Done == nullptr || waveOutOpen(&Device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(Done), 0,
                                       CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        Device = nullptr;
        return;
    }
    Started = GetTickCount64();
    const size_t frames = MixRate * WaveBufferMs / 1000;
    Buffers.assign(WaveBufferCount, std::vector<int16_t>(2 * frames));
    Headers.assign(WaveBufferCount, WAVEHDR{});
    for (int i = 0; i < WaveBufferCount; ++i) {
        Headers[i].lpData = reinterpret_cast<LPSTR>(Buffers[i].data());
        Headers[i].dwBufferLength = static_cast<DWORD>(Buffers[i].size() * sizeof(int16_t));
        waveOutPrepareHeader(Device, &Headers[i], sizeof(WAVEHDR));
        Fill(Headers[i]);
    }
    Feeder = std::thread([this] { Run(); });
}

cWaveOutput::~cWaveOutput()
{
    if (Device != nullptr) {
        Stopping = true;
        SetEvent(Done);
        Feeder.join();
        waveOutReset(Device);
        for (WAVEHDR& header : Headers)
            waveOutUnprepareHeader(Device, &header, sizeof(WAVEHDR));
        waveOutClose(Device);
    }
    if (Done != nullptr)
        CloseHandle(Done);
}

void cWaveOutput::Fill(WAVEHDR& header)
{
    Mixer->Mix(reinterpret_cast<int16_t*>(header.lpData), header.dwBufferLength / 4);
    Mixed += header.dwBufferLength / 4;
    waveOutWrite(Device, &header, sizeof(WAVEHDR));
}

void cWaveOutput::Run()
{
    const uint64_t ahead = uint64_t{MixRate} * WaveBufferMs * WaveBufferCount / 1000;
    while (!Stopping) {
        WaitForSingleObject(Done, WaveBufferMs / 4);
        for (WAVEHDR& header : Headers) {
            uint64_t due = (GetTickCount64() - Started) * MixRate / 1000 + ahead;
            if (!Stopping && (header.dwFlags & WHDR_DONE) && Mixed < due)
                Fill(header);
        }
    }
}
