#pragma once
// A movie player control in a shown window, with movies written for the
// test and the commands and trace lines it delivered.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "movie_writer/action_writer.h"
#include "movie_writer/swf_writer.h"
#include "player/control/shockwave_flash.h"
#include "tests/common/scratch_dir.h"

// Lets the windows of the test handle their messages until done says so,
// at most limitMs; returns done's last answer.
inline bool PumpUntil(const std::function<bool()>& done, DWORD limitMs = 3000)
{
    ULONGLONG end = GetTickCount64() + limitMs;
    while (!done()) {
        if (GetTickCount64() >= end)
            return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(2);
    }
    return true;
}

inline bool Never()
{
    return false;
}

// A path of the scratch folder as a wide text.
inline std::wstring WidePath(const std::string& path)
{
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    return wide;
}

const sFormTable HostForm = {
    "TForm_MovieHost", bsSingle, biSystemMenu, RGB(0, 0, 0), "MS Sans Serif", -11, poDesigned,
    0, 0, 400, 300, "Movie host",
};

class FlashFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize();
        Host = Application.CreateForm<TForm>(HostForm);
        Host->Show();
        Flash = std::make_unique<TShockwaveFlash>(Host->Handle);
        Flash->SetBounds(0, 0, Host->ClientWidth(), Host->ClientHeight());
        Flash->OnFSCommand = [this](const std::wstring& command, const std::wstring& arguments) {
            Commands.push_back(command + L"|" + arguments);
        };
        Flash->OnTrace = [this](const std::wstring& line) { Traces.push_back(line); };
    }
    void TearDown() override
    {
        Flash.reset();
        Application.DestroyForms();
    }

    // Writes a movie of these tags (End added) into the scratch folder.
    std::wstring WriteMovie(const std::string& tags, uint16_t frames, uint8_t version = 6,
                            uint16_t frameRate = 30 << 8, const std::string& name = "movie.swf")
    {
        sTestMovie movie;
        movie.Version = version;
        movie.FrameRate = frameRate;
        movie.FrameCount = frames;
        movie.Tags = tags + Tag(0, "");
        WriteWholeFile(Scratch.File(name), MovieFile(movie));
        return WidePath(Scratch.File(name));
    }

    // Pumps until the movie has traced count lines.
    bool PumpUntilTraced(size_t count, DWORD limitMs = 3000)
    {
        return PumpUntil([&] { return Traces.size() >= count; }, limitMs);
    }

    cScratchDir Scratch;
    TForm* Host = nullptr;
    std::unique_ptr<TShockwaveFlash> Flash;
    std::vector<std::wstring> Commands;  // "command|arguments"
    std::vector<std::wstring> Traces;
};
