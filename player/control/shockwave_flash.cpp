#include "player/control/shockwave_flash.h"

#include <windowsx.h>

#include <cmath>
#include <vector>

#include "player/control/acm_mp3_stream.h"
#include "player/control/movie_painting.h"
#include "player/control/movie_text.h"
#include "player/control/stored_objects.h"
#include "player/movie_player.h"
#include "player/render/stage.h"
#include "support/error_text.h"
#include "support/log.h"
#include "support/runtime_error.h"
#include "support/window_procedure.h"

namespace {

constexpr const wchar_t* ClassName = L"TShockwaveFlash";
constexpr UINT_PTR FrameTimer = 1;

void RegisterWindowClass(WNDPROC procedure)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);  // fails harmlessly when the class exists
}

double MonotonicMilliseconds()
{
    static const double ticksPerMillisecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart / ticksPerMillisecond;
}

// Ends a delivery of events, unless a receiver released the control.
class cDeliveryGuard {
public:
    cDeliveryGuard(bool& delivering, std::shared_ptr<bool> alive) : Delivering(delivering), Alive(std::move(alive))
    {
        Delivering = true;
    }
    ~cDeliveryGuard()
    {
        if (*Alive)
            Delivering = false;
    }
    cDeliveryGuard(const cDeliveryGuard&) = delete;
    cDeliveryGuard& operator=(const cDeliveryGuard&) = delete;

private:
    bool& Delivering;
    std::shared_ptr<bool> Alive;
};

}  // namespace

std::function<void(const std::exception& error)> TShockwaveFlash::OnWindowFailure;

TShockwaveFlash::TShockwaveFlash(HWND parent)
{
    sScriptHooks hooks;
    hooks.FSCommand = [this](const std::string& command, const std::string& arguments) {
        Events.Add(eScriptEvent::Command, command, arguments);
    };
    hooks.Trace = [this](const std::string& line) { Events.Add(eScriptEvent::Trace, line); };
    hooks.OpenLink = [this](const std::string& url, const std::string& target) {
        Events.Add(eScriptEvent::Link, url, target);
    };
    hooks.ShowMouse = [this](bool visible) { ShowMouse(visible); };
    hooks.ReadStored = [this](const std::string& key, std::string& blob) {
        return ReadStoredObject(MoviePath, key, blob);
    };
    hooks.WriteStored = [this](const std::string& key, const std::string& blob) {
        return WriteStoredObject(MoviePath, key, blob);
    };
    Movie = std::make_unique<cMoviePlayer>(std::move(hooks));
    Movie->Sound().SetMp3Decoders(MakeAcmMp3Stream);
    Picture.Attach(*Movie);

    RegisterWindowClass(GuardedWindowProcedure<TShockwaveFlash, Dispatch, ReportWindowFailure>);
    if (CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                        GetModuleHandleW(nullptr), this) == nullptr)
        throw cRuntimeError("The movie player's window cannot be created: " + LastErrorText());
}

TShockwaveFlash::~TShockwaveFlash()
{
    *Alive = false;
    Speaker.reset();
    KillTimer(Handle, FrameTimer);
    if (GetFocus() == Handle)
        ::SetFocus(GetParent(Handle));
    SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
    DestroyWindow(Handle);
}

int TShockwaveFlash::FlashVersion() const
{
    return PlayerMajorVersion << 16;
}

void TShockwaveFlash::SetParent(HWND parent)
{
    ::SetParent(Handle, parent);
}

void TShockwaveFlash::SetBounds(int left, int top, int width, int height)
{
    MoveWindow(Handle, left, top, width, height, TRUE);
}

void TShockwaveFlash::LoadMovie(int layer, const std::wstring& path)
{
    if (layer != 0) {
        LastLoadError = "Movies load into layer 0 only.";
        return;
    }
    ++MovieNumber;
    MoviePath = path;
    Events.Clear();
    LastLoadError.clear();
    if (Movie->LoadFile(path, LastLoadError)) {
        Clock.Start(MonotonicMilliseconds(), Movie->FrameRate());
        ScheduleFrame();
        OpenSound();
    } else {
        Movie->Unload();
        KillTimer(Handle, FrameTimer);
        Speaker.reset();
    }
    Picture.Attach(*Movie);
    InvalidateRect(Handle, nullptr, FALSE);
}

bool TShockwaveFlash::IsLoaded() const
{
    return Movie->IsLoaded();
}

void TShockwaveFlash::SetEnabled(bool enabled)
{
    // A disabled window cannot keep the keyboard: it goes to the parent.
    if (!enabled && GetFocus() == Handle)
        ::SetFocus(GetParent(Handle));
    EnableWindow(Handle, enabled ? TRUE : FALSE);
}

bool TShockwaveFlash::Enabled() const
{
    return IsWindowEnabled(Handle) != FALSE;
}

void TShockwaveFlash::SetVariable(const std::wstring& name, const std::wstring& value)
{
    int version = Movie->Version();
    Movie->SetVariable(NarrowText(name, MovieTextCoding(version)), NarrowText(value, MovieTextCoding(version)));
}

void TShockwaveFlash::Play()
{
    Movie->Play();
    OpenSound();
}

void TShockwaveFlash::Stop()
{
    Movie->Stop();
    Speaker.reset();
}

void TShockwaveFlash::SetSoundEnabled(bool enabled)
{
    SoundOn = enabled;
    if (enabled)
        OpenSound();
    else
        Speaker.reset();
}

void TShockwaveFlash::OpenSound()
{
    if (SoundOn && Speaker == nullptr && Movie->IsLoaded())
        Speaker = std::make_unique<cWaveOutput>(Movie->Sound().SharedMixer());
}

void TShockwaveFlash::Rewind()
{
    Movie->Rewind();
    ShowChanges();
}

bool TShockwaveFlash::IsPlaying() const
{
    return Movie->IsPlaying();
}

void TShockwaveFlash::SetFocus()
{
    ::SetFocus(Handle);
}

void TShockwaveFlash::ShowChanges()
{
    if (Picture.Update())
        InvalidateRect(Handle, nullptr, FALSE);
}

void TShockwaveFlash::PlayDueFrames()
{
    // While a receiver is still busy with an event (a message box, say),
    // the movie waits; the timer keeps coming.
    if (Delivering)
        return;
    std::shared_ptr<bool> alive = Alive;
    unsigned movie = MovieNumber;
    // A timeline behind its stream sound catches up, drawing only its last frame.
    int frames = Clock.FramesDue(MonotonicMilliseconds());
    if (frames > 0)
        frames += std::min(Movie->FramesBehindSound(), MaxCatchUpFrames);
    for (; frames > 0; --frames) {
        Movie->Tick();
        if (frames == 1)
            ShowChanges();
        if (!DeliverEvents())
            return;
        if (OnFrame) {
            auto receiver = OnFrame;
            receiver();
            if (!*alive || movie != MovieNumber)
                return;
        }
    }
    ScheduleFrame();
}

void TShockwaveFlash::ScheduleFrame()
{
    // Windows timers do not come sooner than USER_TIMER_MINIMUM; frames
    // that fall due in between are caught up with.
    double wait = std::ceil(Clock.UntilDue(MonotonicMilliseconds()));
    UINT period = wait > USER_TIMER_MINIMUM ? static_cast<UINT>(wait) : USER_TIMER_MINIMUM;
    SetTimer(Handle, FrameTimer, period, nullptr);
}

bool TShockwaveFlash::DeliverEvents()
{
    std::vector<sScriptEvent> events = Events.Take();
    if (events.empty())
        return true;
    std::shared_ptr<bool> alive = Alive;
    unsigned movie = MovieNumber;
    int version = Movie->Version();
    cDeliveryGuard delivering(Delivering, alive);
    for (const sScriptEvent& event : events) {
        // Receivers are called through copies: releasing the control
        // destroys its own.
        if (event.Kind == eScriptEvent::Command && OnFSCommand) {
            auto receiver = OnFSCommand;
            receiver(WideText(event.Text, MovieTextCoding(version)), WideText(event.Arguments, MovieTextCoding(version)));
        } else if (event.Kind == eScriptEvent::Trace && OnTrace) {
            auto receiver = OnTrace;
            receiver(WideText(event.Text, eTextCoding::Utf8));
        } else if (event.Kind == eScriptEvent::Link && OnOpenLink) {
            auto receiver = OnOpenLink;
            receiver(WideText(event.Text, MovieTextCoding(version)), WideText(event.Arguments, MovieTextCoding(version)));
        }
        if (!*alive || movie != MovieNumber)
            return false;
    }
    return true;
}

void TShockwaveFlash::ShowMouse(bool visible)
{
    MouseHidden = !visible;
    POINT cursor;
    if (GetCursorPos(&cursor) && WindowFromPoint(cursor) == Handle)
        SetCursorShape();
}

void TShockwaveFlash::SetCursorShape() const
{
    SetCursor(MouseHidden ? nullptr : LoadCursor(nullptr, Movie->OverHandCursor() ? IDC_HAND : IDC_ARROW));
}

void TShockwaveFlash::TypeCharacter(wchar_t unit)
{
    // A character beyond the first plane comes in two halves.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        HighSurrogate = unit;
        return;
    }
    char32_t c = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (HighSurrogate == 0)
            return;
        c = 0x10000 + ((static_cast<char32_t>(HighSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
    }
    HighSurrogate = 0;
    Movie->TypeCharacter(c);
}

void TShockwaveFlash::PassMouse(UINT message, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        SetCapture(Handle);  // the button going up outside the control comes here too
    else if (message == WM_LBUTTONUP)
        ReleaseCapture();
    // While a receiver is busy with an event, the movie hears nothing.
    if (Delivering || !Movie->IsLoaded())
        return;
    RECT client = {};
    GetClientRect(Handle, &client);
    sAffine toStage;
    if (!Inverted(FitStage(Movie->Frame(), client.right, client.bottom), toStage))
        return;
    // The centre of the pixel the mouse is on.
    double x = GET_X_LPARAM(lParam) + 0.5, y = GET_Y_LPARAM(lParam) + 0.5;
    Transform(toStage, x, y);
    Movie->MouseMove(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
    if (message == WM_LBUTTONDOWN)
        Movie->MouseDown();
    else if (message == WM_LBUTTONUP)
        Movie->MouseUp();
    if (AfterInput())
        SetCursorShape();
}

bool TShockwaveFlash::AfterInput()
{
    if (Delivering)
        return true;
    ShowChanges();
    return DeliverEvents();
}

void TShockwaveFlash::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle, &paint);
    RECT client = {};
    GetClientRect(Handle, &client);
    Picture.Paint(dc, client);
    EndPaint(Handle, &paint);
}

LRESULT TShockwaveFlash::Dispatch(TShockwaveFlash& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        control.Handle = window;
    return control.WndProc(message, wParam, lParam);
}

void TShockwaveFlash::ReportWindowFailure(const std::exception& error)
{
    if (OnWindowFailure)
        OnWindowFailure(error);
    else
        WriteLog(LogLevel::Error, "The movie player's window failed: %s", error.what());
}

LRESULT TShockwaveFlash::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == FrameTimer)
            PlayDueFrames();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint covers everything
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        InvalidateRect(Handle, nullptr, FALSE);  // the stage moves and scales with the size
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && (MouseHidden || Movie->OverHandCursor())) {
            SetCursorShape();
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        // A click gives an enabled movie the keyboard, as in any control.
        if (Enabled())
            ::SetFocus(Handle);
        PassMouse(message, lParam);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        PassMouse(message, lParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        Movie->KeyDown(static_cast<int>(wParam));
        AfterInput();
        return 0;
    case WM_KEYUP:
        Movie->KeyUp(static_cast<int>(wParam));
        AfterInput();
        return 0;
    case WM_CHAR:
        // Typed characters follow their WM_KEYDOWN, which told the movie the
        // key, and go into the focused input field. A character message
        // without key data is a key handed over by the program (the key that
        // opened interactive mode): the movie gets it as a key press.
        if (lParam == 0)
            Movie->KeyPress(static_cast<int>(wParam));
        else
            TypeCharacter(static_cast<wchar_t>(wParam));
        AfterInput();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle, message, wParam, lParam);
}
