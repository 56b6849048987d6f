#include "tools/swfplay/play.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/application.h"
#include "player/control/shockwave_flash.h"
#include "player/movie_player.h"
#include "player/swf/swf_movie.h"
#include "player/swf/unsupported_scripts.h"
#include "support/wide_text.h"

namespace {

// A movie's frame size gives the window's size within these bounds.
constexpr int MinWindowSide = 16;

void PrintLine(const std::wstring& text)
{
    std::string line = NarrowText(text, eTextCoding::Utf8) + "\n";
    fwrite(line.data(), 1, line.size(), stdout);
    fflush(stdout);
}

int FrameSide(int32_t low, int32_t high)
{
    auto pixels = static_cast<long long>((static_cast<double>(high) - low) / TwipsPerPixel);
    return static_cast<int>(std::clamp<long long>(pixels, MinWindowSide, MaxWindowSide));
}

sFormTable WindowTable(int width, int height)
{
    return {"TForm_SwfPlay", bsSingle, biSystemMenu | biMinimize, clBlack, "MS Sans Serif", -11, poScreenCenter,
            0, 0, width, height, "swfplay"};
}

}  // namespace

int PlayMovie(const sPlayOptions& options)
{
    Application.Initialize();
    TShockwaveFlash::OnWindowFailure = [](const std::exception& error) {
        fprintf(stderr, "swfplay: %s\n", error.what());
    };
    // The player is made in the application's hidden window and moves into
    // the movie's window once the movie's size is known.
    auto flash = std::make_unique<TShockwaveFlash>(Application.Handle);
    flash->LoadMovie(0, options.Movie);
    if (!flash->IsLoaded()) {
        fprintf(stderr, "swfplay: %s\n", flash->LoadError().c_str());
        return 1;
    }
    std::string unsupported = UnsupportedScriptsNote(flash->Player().Movie()->File);
    if (!unsupported.empty())
        fprintf(stderr, "swfplay: %s: %s\n", NarrowText(options.Movie, eTextCoding::Utf8).c_str(), unsupported.c_str());
    sTwipsRect frame = flash->Player().Frame();
    int width = options.Width > 0 ? options.Width : FrameSide(frame.XMin, frame.XMax);
    int height = options.Height > 0 ? options.Height : FrameSide(frame.YMin, frame.YMax);
    TForm* window = Application.CreateForm<TForm>(WindowTable(width, height));
    flash->SetParent(window->Handle);
    flash->SetBounds(0, 0, window->ClientWidth(), window->ClientHeight());
    // Keys go to the movie, as the mouse does.
    flash->SetFocus();

    // The player is released when the movie ends, so that nothing more plays.
    auto finish = [&flash] {
        flash.reset();
        Application.Terminate();
    };
    long frames = 0;
    // "quit" ends the program after the frame it came in, so that the
    // lines the rest of that frame traces are printed too.
    bool quit = false;
    flash->OnFSCommand = [&quit](const std::wstring& command, const std::wstring& arguments) {
        PrintLine(L"FSCommand: " + command + (arguments.empty() ? L"" : L" " + arguments));
        if (lstrcmpiW(command.c_str(), L"quit") == 0)
            quit = true;
    };
    flash->OnTrace = [](const std::wstring& line) { PrintLine(line); };
    flash->OnFrame = [&] {
        if (quit || (options.Frames > 0 && ++frames >= options.Frames))
            finish();
    };
    for (const auto& variable : options.Variables)
        flash->SetVariable(variable.first, variable.second);
    flash->Play();
    Application.Run();
    flash.reset();
    Application.DestroyForms();
    return 0;
}
