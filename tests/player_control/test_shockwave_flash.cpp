#include <gtest/gtest.h>

#include <stdexcept>

#include "movie_writer/sound_writer.h"
#include "player/movie_player.h"
#include "tests/player_control/flash_fixture.h"

namespace {

using FlashControl = FlashFixture;

// The tags of a frame whose script traces text.
std::string TracingFrame(const std::string& text)
{
    return DoAction(Trace(PushString(text))) + ShowFrame();
}

std::string SetBackgroundColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return Tag(9, std::string{static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)});
}

COLORREF PixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

double Seconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / frequency.QuadPart;
}

}  // namespace

TEST_F(FlashControl, IsAnEmptyChildWindowOfItsOwnClass)
{
    EXPECT_EQ(Flash->FlashVersion(), PlayerMajorVersion << 16);
    EXPECT_EQ(GetParent(Flash->Handle), Host->Handle);
    EXPECT_TRUE(GetWindowLongW(Flash->Handle, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(IsWindowVisible(Flash->Handle));
    wchar_t className[64] = {};
    GetClassNameW(Flash->Handle, className, 64);
    EXPECT_STREQ(className, L"TShockwaveFlash");
    EXPECT_FALSE(Flash->IsLoaded());
    EXPECT_FALSE(Flash->IsPlaying());
    EXPECT_TRUE(Flash->Enabled());
    // Operations on an empty control do nothing.
    Flash->SetVariable(L"a", L"b");
    Flash->Play();
    Flash->Rewind();
    PumpUntil(Never, 100);
    EXPECT_TRUE(Traces.empty());
}

TEST_F(FlashControl, CreationWithoutAUsableParentRaisesAnError)
{
    for (HWND parent : {static_cast<HWND>(nullptr), reinterpret_cast<HWND>(static_cast<intptr_t>(0x7FFF1234))}) {
        try {
            TShockwaveFlash orphan(parent);
            ADD_FAILURE() << "created without a parent";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("window cannot be created"), std::string::npos) << error.what();
        }
    }
}

TEST_F(FlashControl, ParentAndBoundsPlaceTheWindow)
{
    Flash->SetBounds(10, 20, 200, 100);
    RECT bounds;
    GetWindowRect(Flash->Handle, &bounds);
    MapWindowPoints(nullptr, Host->Handle, reinterpret_cast<POINT*>(&bounds), 2);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.right - bounds.left, 200);
    EXPECT_EQ(bounds.bottom - bounds.top, 100);

    TForm* other = Application.CreateForm<TForm>(HostForm);
    Flash->SetParent(other->Handle);
    EXPECT_EQ(GetParent(Flash->Handle), other->Handle);
}

TEST_F(FlashControl, PlaysFramesAtTheMovieRate)
{
    // Every frame of a two-frame movie traces. The clock never plays more
    // frames than were due; Wine's timers may play fewer, so the lower
    // bound is generous.
    const struct {
        uint16_t FrameRate;  // 8.8 fixed point as in the file
        double PlayedRate;
        DWORD Milliseconds;
    } cases[] = {
        {10 << 8, 10, 1000},
        {40 << 8, 40, 1000},
        {0, MinFrameRate, 1500},
        {0xFFFF, MaxFrameRate, 500},
    };
    for (const auto& c : cases) {
        Traces.clear();
        std::wstring movie = WriteMovie(TracingFrame("1") + TracingFrame("2"), 2, 6, c.FrameRate);
        double start = Seconds();
        Flash->LoadMovie(0, movie);
        PumpUntil(Never, c.Milliseconds);
        double elapsed = Seconds() - start;
        double due = elapsed * c.PlayedRate;
        EXPECT_LE(Traces.size(), due + 1.5) << "rate " << c.PlayedRate << " over " << elapsed << " s";
        EXPECT_GE(Traces.size(), c.Milliseconds / 1000.0 * c.PlayedRate * 0.3)
            << "rate " << c.PlayedRate << " over " << elapsed << " s";
        ASSERT_FALSE(Traces.empty());
        EXPECT_EQ(Traces.front(), L"1");
    }
}

TEST_F(FlashControl, CommandsArriveAsWideTexts)
{
    // Version 6 movies send UTF-8, earlier ones the ANSI code page.
    char ansi[8] = {};
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, 0, L"\u00FC", -1, ansi, sizeof ansi, nullptr, &lossy);
    ASSERT_FALSE(lossy) << "code page " << GetACP();
    const struct {
        uint8_t Version;
        std::string Address, Target;
        std::wstring Expected;
    } cases[] = {
        {6, "FSCommand:quit", "", L"quit|"},
        {6, "fscommand:Say", "gr\xC3\xBC\xC3\x9F" "e", L"Say|gr\u00FC\u00DFe"},
        {6, "FSCommand:\xC3\xBC", "a b", L"\u00FC|a b"},
        {5, "FSCommand:say", std::string("gr") + ansi + "n", L"say|gr\u00FCn"},
    };
    for (const auto& c : cases) {
        Commands.clear();
        Flash->LoadMovie(0, WriteMovie(DoAction(GetUrl(c.Address, c.Target)) + ShowFrame(), 1, c.Version));
        EXPECT_TRUE(PumpUntil([&] { return !Commands.empty(); }));
        EXPECT_EQ(Commands, std::vector<std::wstring>{c.Expected}) << c.Address;
    }
}

TEST_F(FlashControl, VariablesSetAfterLoadingAreSeenByTheFirstFrame)
{
    const std::string script =
        DoAction(Trace(GetVar("SS_RunCount")) + Trace(GetVar("greeting")) + Trace(GetVar("place"))) +
        DoAction(Op(0x07));  // stop
    for (uint8_t version : {5, 6}) {
        Traces.clear();
        Flash->LoadMovie(0, WriteMovie(script + ShowFrame(), 1, version));
        Flash->SetVariable(L"SS_RunCount", L"0");
        Flash->SetVariable(L"_root.greeting", L"gr\u00FC\u00DF dich");
        Flash->SetVariable(L"/:place", L"caf\u00E9");
        ASSERT_TRUE(PumpUntilTraced(3)) << "version " << int{version};
        EXPECT_EQ(Traces, (std::vector<std::wstring>{L"0", L"gr\u00FC\u00DF dich", L"caf\u00E9"}))
            << "version " << int{version};
    }
}

TEST_F(FlashControl, VariablesReachClipsByDottedPaths)
{
    // Frame 1 places the clip "box"; frame 2 traces its variable and stops.
    Flash->LoadMovie(0, WriteMovie(DefineSprite(7, 1, ShowFrame()) + PlaceObject2({1, 7, false, false, 0, 0, "box"}) +
                                       DoAction(Op(0x07)) + ShowFrame() +
                                       DoAction(Trace(GetVar("box:size")) + Op(0x07)) + ShowFrame(),
                                   2));
    PumpUntil(Never, 200);
    Flash->SetVariable(L"box.size", L"big");
    Flash->Play();
    ASSERT_TRUE(PumpUntilTraced(1));
    EXPECT_EQ(Traces, std::vector<std::wstring>{L"big"});
}

TEST_F(FlashControl, StopPlayAndRewind)
{
    Flash->LoadMovie(0, WriteMovie(TracingFrame("1") + TracingFrame("2") + TracingFrame("3"), 3));
    EXPECT_TRUE(Flash->IsLoaded());
    EXPECT_TRUE(Flash->IsPlaying());
    ASSERT_TRUE(PumpUntilTraced(2));

    Flash->Stop();
    EXPECT_FALSE(Flash->IsPlaying());
    PumpUntil(Never, 50);  // a frame already due may still come
    size_t stopped = Traces.size();
    PumpUntil(Never, 300);
    EXPECT_EQ(Traces.size(), stopped);

    Flash->Play();
    EXPECT_TRUE(Flash->IsPlaying());
    EXPECT_TRUE(PumpUntilTraced(stopped + 2));

    Flash->Rewind();
    EXPECT_FALSE(Flash->IsPlaying());
    PumpUntil(Never, 300);
    ASSERT_FALSE(Traces.empty());
    EXPECT_EQ(Traces.back(), L"1");  // the first frame's script ran again, and nothing after it
}

TEST_F(FlashControl, AFileThatIsNoMovieLeavesTheControlEmpty)
{
    WriteWholeFile(Scratch.File("text.swf"), "plain text, no movie at all");
    WriteWholeFile(Scratch.File("empty.swf"), "");
    WriteWholeFile(Scratch.File("header.swf"), std::string("FWS\x06\x20\0\0\0", 8));
    const struct {
        std::wstring Path;
        const char* Reason;
    } cases[] = {
        {WidePath(Scratch.File("missing.swf")), "cannot be opened"},
        {WidePath(Scratch.Path()), "cannot be opened"},
        {WidePath(Scratch.File("text.swf")), "not a Flash movie"},
        {WidePath(Scratch.File("empty.swf")), "not a Flash movie"},
        {WidePath(Scratch.File("header.swf")), "incomplete"},
    };
    std::wstring good = WriteMovie(TracingFrame("1") + TracingFrame("2"), 2);
    for (const auto& c : cases) {
        Flash->LoadMovie(0, good);
        ASSERT_TRUE(Flash->IsLoaded());
        Flash->LoadMovie(0, c.Path);
        EXPECT_FALSE(Flash->IsLoaded());
        EXPECT_FALSE(Flash->IsPlaying());
        EXPECT_NE(Flash->LoadError().find(c.Reason), std::string::npos) << Flash->LoadError();
        Traces.clear();
        PumpUntil(Never, 150);
        EXPECT_TRUE(Traces.empty());  // the earlier movie stopped with the failed load
    }
}

TEST_F(FlashControl, OnlyLayer0TakesMovies)
{
    Flash->LoadMovie(0, WriteMovie(TracingFrame("first") + DoAction(Op(0x07)) + ShowFrame(), 2, 6, 30 << 8, "a.swf"));
    Flash->LoadMovie(1, WriteMovie(TracingFrame("second"), 1, 6, 30 << 8, "b.swf"));
    EXPECT_TRUE(Flash->IsLoaded());
    EXPECT_NE(Flash->LoadError().find("layer 0"), std::string::npos);
    PumpUntil(Never, 200);
    EXPECT_EQ(Traces, std::vector<std::wstring>{L"first"});
}

TEST_F(FlashControl, PaintsTheMovieBackground)
{
    EXPECT_TRUE(PumpUntil([&] { return PixelOf(Flash->Handle, 5, 5) == RGB(255, 255, 255); }));
    Flash->LoadMovie(0, WriteMovie(SetBackgroundColor(0x33, 0x66, 0x99) + ShowFrame(), 1));
    EXPECT_TRUE(PumpUntil([&] { return PixelOf(Flash->Handle, 5, 5) == RGB(0x33, 0x66, 0x99); }))
        << std::hex << PixelOf(Flash->Handle, 5, 5);
}

TEST_F(FlashControl, AReceiverMayReleaseTheControl)
{
    // Frame 1 sends a command between two trace lines. Whichever receiver
    // releases the control, nothing is delivered after it.
    std::wstring movie =
        WriteMovie(DoAction(Trace(PushString("before")) + GetUrl("FSCommand:quit", "") + Trace(PushString("after"))) +
                       ShowFrame() + TracingFrame("next"),
                   2);
    auto release = [this] { Flash.reset(); };
    const struct {
        const char* Name;
        std::function<void()> Bind;
        std::vector<std::wstring> Delivered;
    } receivers[] = {
        {"command",
         [&] { Flash->OnFSCommand = [&](const std::wstring&, const std::wstring&) { release(); }; },
         {L"before"}},
        {"trace",
         [&] {
             Flash->OnTrace = [&](const std::wstring& line) {
                 Traces.push_back(line);
                 release();
             };
         },
         {L"before"}},
        {"frame", [&] { Flash->OnFrame = release; }, {L"before", L"after"}},
    };
    for (const auto& receiver : receivers) {
        Flash = std::make_unique<TShockwaveFlash>(Host->Handle);
        Flash->OnTrace = [this](const std::wstring& line) { Traces.push_back(line); };
        Traces.clear();
        receiver.Bind();
        HWND window = Flash->Handle;
        Flash->LoadMovie(0, movie);
        EXPECT_TRUE(PumpUntil([&] { return Flash == nullptr; })) << receiver.Name;
        EXPECT_FALSE(IsWindow(window)) << receiver.Name;
        PumpUntil(Never, 200);
        EXPECT_EQ(Traces, receiver.Delivered) << receiver.Name;
    }
}

TEST_F(FlashControl, AReceiverMayLoadTheNextMovie)
{
    // As the playback window does on "quit": the rest of the first movie's
    // frame is not delivered, the second movie plays from its start.
    std::wstring first = WriteMovie(
        DoAction(GetUrl("FSCommand:quit", "") + Trace(PushString("first, after quit"))) + ShowFrame(), 1, 6, 30 << 8,
        "first.swf");
    std::wstring second = WriteMovie(TracingFrame("second") + DoAction(Op(0x07)) + ShowFrame(), 2, 6, 30 << 8,
                                     "second.swf");
    Flash->OnFSCommand = [&](const std::wstring& command, const std::wstring&) {
        Commands.push_back(command);
        Flash->LoadMovie(0, second);
        Flash->Play();
    };
    Flash->LoadMovie(0, first);
    ASSERT_TRUE(PumpUntilTraced(1));
    PumpUntil(Never, 100);
    EXPECT_EQ(Commands, std::vector<std::wstring>{L"quit"});
    EXPECT_EQ(Traces, std::vector<std::wstring>{L"second"});
}

TEST_F(FlashControl, AMovieWithSoundPlaysItsFramesWhetherItsSoundIsOnOrOff)
{
    // A stream block and a short sound in every frame; whether the machine
    // has a sound device or not, the frames play on. Off, and after Stop,
    // no device is kept open.
    std::string samples = RawSamples(SineTone(440, 11025, 367));
    std::string frame = SoundStreamBlock(samples) + StartSound(1) + TracingFrame("f");
    std::wstring movie =
        WriteMovie(SoundStreamHead(SoundFormatByte(3, 1, false), 367) +
                       DefineSound(1, SoundFormatByte(3, 1, false), 367, samples) + frame + frame + frame,
                   3);
    for (bool on : {true, false}) {
        Traces.clear();
        Flash->SetSoundEnabled(on);
        EXPECT_EQ(Flash->SoundEnabled(), on);
        Flash->LoadMovie(0, movie);
        ASSERT_TRUE(PumpUntilTraced(6));
        if (!on) {
            EXPECT_FALSE(Flash->SoundOpen());
        }
        Flash->Stop();
        EXPECT_FALSE(Flash->SoundOpen());
    }
}
