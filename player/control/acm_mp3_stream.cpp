#include "player/control/acm_mp3_stream.h"

#include <windows.h>
#include <mmreg.h>
#include <msacm.h>

#include <vector>

namespace {

// Output of one conversion at most, in bytes: more than the samples of the
// largest input it is given.
constexpr DWORD MostOutput = 1 << 18;
// Input held back for a frame that is not whole yet, at most.
constexpr size_t MostPending = 1 << 16;

class cAcmMp3Stream : public cMp3Stream {
public:
    explicit cAcmMp3Stream(HACMSTREAM stream) : Stream(stream) {}
    ~cAcmMp3Stream() override { acmStreamClose(Stream, 0); }
    cAcmMp3Stream(const cAcmMp3Stream&) = delete;
    cAcmMp3Stream& operator=(const cAcmMp3Stream&) = delete;

    void Decode(const uint8_t* data, size_t length, std::vector<int16_t>& out) override
    {
        Pending.insert(Pending.end(), data, data + length);
        while (!Pending.empty()) {
            DWORD input = static_cast<DWORD>(std::min<size_t>(Pending.size(), MostOutput / 16));
            Output.resize(MostOutput);
            ACMSTREAMHEADER header = {};
            header.cbStruct = sizeof header;
            header.pbSrc = Pending.data();
            header.cbSrcLength = input;
            header.pbDst = Output.data();
            header.cbDstLength = MostOutput;
            if (acmStreamPrepareHeader(Stream, &header, 0) != 0)
                break;
            MMRESULT result = acmStreamConvert(Stream, &header, ACM_STREAMCONVERTF_BLOCKALIGN);
            acmStreamUnprepareHeader(Stream, &header, 0);
            if (result != 0 || header.cbSrcLengthUsed == 0)
                break;
            const auto* samples = reinterpret_cast<const int16_t*>(Output.data());
            out.insert(out.end(), samples, samples + header.cbDstLengthUsed / 2);
            Pending.erase(Pending.begin(), Pending.begin() + header.cbSrcLengthUsed);
        }
        // What the codec would not take is kept for the next data, within bounds.
        if (Pending.size() > MostPending)
            Pending.clear();
    }

private:
    HACMSTREAM Stream;
    std::vector<uint8_t> Pending;
    std::vector<uint8_t> Output;
};

}  // namespace

std::unique_ptr<cMp3Stream> MakeAcmMp3Stream(uint32_t rate, int channels)
{
    MPEGLAYER3WAVEFORMAT source = {};
    source.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    source.wfx.nChannels = static_cast<WORD>(channels);
    source.wfx.nSamplesPerSec = rate;
    source.wfx.nAvgBytesPerSec = 128000 / 8;
    source.wfx.nBlockAlign = 1;
    source.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    source.wID = MPEGLAYER3_ID_MPEG;
    source.fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
    source.nBlockSize = static_cast<WORD>((rate >= 32000 ? 144 : 72) * 128000 / rate);
    source.nFramesPerBlock = 1;
    source.nCodecDelay = 0;
    WAVEFORMATEX target = {};
    target.wFormatTag = WAVE_FORMAT_PCM;
    target.nChannels = static_cast<WORD>(channels);
    target.nSamplesPerSec = rate;
    target.wBitsPerSample = 16;
    target.nBlockAlign = static_cast<WORD>(2 * channels);
    target.nAvgBytesPerSec = rate * target.nBlockAlign;
    HACMSTREAM stream = nullptr;
    if (acmStreamOpen(&stream, nullptr, &source.wfx, &target, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME) != 0)
        return nullptr;
    return std::make_unique<cAcmMp3Stream>(stream);
}
