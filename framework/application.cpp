#include "framework/application.h"

TApplication Application;

namespace {

constexpr const char* ApplicationClass = "TApplication";

// Whether window was made by the system's dialog manager.
bool IsDialogWindow(HWND window)
{
    char className[16] = {};
    return window != nullptr && GetClassNameA(window, className, sizeof className) > 0 &&
           lstrcmpA(className, "#32770") == 0;
}

}  // namespace

void TApplication::Initialize()
{
    if (Handle != nullptr)
        return;
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = ApplicationClass;
    RegisterClassExA(&windowClass);
    // Hidden, but found by class and title by a second instance.
    Handle = CreateWindowExA(0, ApplicationClass, TitleText.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void TApplication::SetTitle(const std::string& title)
{
    TitleText = title;
    if (Handle != nullptr)
        SetWindowTextA(Handle, title.c_str());
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    Forms.push_back(std::move(form));
}

void TApplication::Run()
{
    TForm* main = MainForm();
    if (main == nullptr)
        return;
    Terminated = false;
    main->Show();
    MSG message;
    while (!Terminated && GetMessageA(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
}

void TApplication::ProcessMessage(MSG& message)
{
    TForm* form = FormOf(message.hwnd);
    if (form != nullptr && message.message == WM_KEYDOWN && form->DialogKey(message.wParam))
        return;
    // The system's dialog keys work on forms with controls (the message
    // is handled there).
    if (form != nullptr && form->HasControls() && IsDialogMessageA(form->Handle, &message)) {
        form->ShowDefaultButton();
        return;
    }
    // Modeless dialogs of the system's dialog manager share this loop: they
    // get their Enter, Escape and Tab the same way.
    HWND top = GetAncestor(message.hwnd, GA_ROOT);
    if (form == nullptr && IsDialogWindow(top) && IsDialogMessageA(top, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

TForm* TApplication::FormOf(HWND window) const
{
    HWND top = GetAncestor(window, GA_ROOT);
    for (const auto& form : Forms) {
        if (form->Handle == top)
            return form.get();
    }
    return nullptr;
}

void TApplication::Terminate()
{
    if (!Terminated) {
        Terminated = true;
        PostQuitMessage(0);
    }
}

void TApplication::ShowException(const std::exception& error)
{
    MessageBoxA(Handle, error.what(), TitleText.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::DestroyForms()
{
    while (!Forms.empty())
        Forms.pop_back();
}

void ShowApplicationException(const std::exception& error)
{
    Application.ShowException(error);
}

void ShowMessage(const std::string& text)
{
    MessageBoxA(GetActiveWindow(), text.c_str(), Application.Title().c_str(), MB_OK);
}
