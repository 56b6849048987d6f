#include "tests/e2e/whole_program.h"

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

uint32_t WholeProgram::ScreenColor()
{
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    ReleaseDC(nullptr, screen);
    return (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) | GetBValue(color);
}

uint32_t WholeProgram::WaitForScreenColor(const std::vector<uint32_t>& colors, DWORD timeoutMs)
{
    uint32_t seen = 0;
    WaitUntil(
        [&] {
            uint32_t color = ScreenColor();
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
