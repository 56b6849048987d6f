#include "tests/e2e/whole_program.h"

#include <algorithm>

#include "pak/pak_format.h"

std::string WholeProgram::Build(const std::vector<sTestSaverMovie>& movies, const std::string& name)
{
    std::string error;
    std::string saver = BuildTestSaver(Scratch.Path(), name, movies, error);
    EXPECT_FALSE(saver.empty()) << error;
    // The movie sources are not the saver's temporary movie files.
    for (size_t i = 0; i < movies.size(); ++i)
        DeleteFileA(Scratch.File(TestMovieFileName(i)).c_str());
    return saver;
}

std::unique_ptr<cSaverProcess> WholeProgram::Start(const std::string& saver, const std::string& arguments)
{
    auto process = std::make_unique<cSaverProcess>(saver, arguments, Scratch.Path());
    EXPECT_TRUE(process->Started()) << saver;
    return process;
}

POINT WholeProgram::StagePoint(int x, int y)
{
    // The full-screen movie shows its 400 × 300 stage as large as it fits, centred.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    double scale = std::min(width / 400.0, height / 300.0);
    return {static_cast<LONG>((width - 400 * scale) / 2 + (x + 0.5) * scale),
            static_cast<LONG>((height - 300 * scale) / 2 + (y + 0.5) * scale)};
}

uint32_t WholeProgram::ScreenColor(const std::optional<POINT>& point)
{
    POINT at = point.value_or(POINT{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2});
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) | GetBValue(color);
}

uint32_t WholeProgram::WaitForScreenColor(const std::vector<uint32_t>& colors, DWORD timeoutMs,
                                          const std::optional<POINT>& point)
{
    uint32_t seen = 0;
    WaitUntil(
        [&] {
            uint32_t color = ScreenColor(point);
            for (uint32_t wanted : colors) {
                if (color == wanted)
                    seen = wanted;
            }
            return seen != 0;
        },
        timeoutMs);
    return seen;
}

void WholeProgram::MoveMouseBy(int dx)
{
    POINT position;
    GetCursorPos(&position);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(position.x + dx, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(position.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void WholeProgram::ClickAt(const POINT& point)
{
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
    }
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof inputs[0]);
}

void WholeProgram::PressKey(WORD key)
{
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof inputs[0]);
}

bool WholeProgram::MovieFilesLeft(size_t count) const
{
    for (size_t i = 0; i < count; ++i) {
        if (FileExists(Scratch.File(TestMovieFileName(i))))
            return true;
    }
    return false;
}

void WholeProgram::DamagePackage(const std::string& saver)
{
    std::string bytes = ReadWholeFile(saver);
    ASSERT_GT(bytes.size(), sizeof(PakHeader));
    PakHeader header;
    bytes.copy(reinterpret_cast<char*>(&header), sizeof header, bytes.size() - sizeof header);
    ASSERT_EQ(header.Magic, PakHeaderMagic);
    header.DirectorySize = sizeof(PakDirectory) - 1;
    bytes.replace(bytes.size() - sizeof header, sizeof header, reinterpret_cast<const char*>(&header), sizeof header);
    WriteWholeFile(saver, bytes);
}
