#pragma once
// The application object: a hidden top-level window of class "TApplication"
// that carries the title, the list of forms and the message loop.
#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/form.h"

class TApplication {
public:
    void Initialize();

    // Creates a form; the first one created is the main form.
    template <typename Form, typename... Arguments>
    Form* CreateForm(Arguments&&... arguments)
    {
        auto form = std::make_unique<Form>(std::forward<Arguments>(arguments)...);
        Form* created = form.get();
        Adopt(std::move(form));
        return created;
    }

    void SetTitle(const std::string& title);
    const std::string& Title() const { return TitleText; }

    // Shows the main form and runs the message loop until it has closed;
    // returns at once when there is no main form.
    void Run();

    // Handles one message of the loop: Enter and Escape go to the buttons
    // of the form they were typed in, and on a form with controls Tab, the
    // arrow keys and the accelerators move among them.
    void ProcessMessage(MSG& message);

    // Ends the message loop.
    void Terminate();

    // Tells the user about an exception that reached the framework.
    void ShowException(const std::exception& error);

    // Destroys all forms (the program's end, and between tests).
    void DestroyForms();

    TForm* MainForm() const { return Forms.empty() ? nullptr : Forms.front().get(); }

    HWND Handle = nullptr;

private:
    void Adopt(std::unique_ptr<TForm> form);
    // The form that window belongs to, if it is one of the application's.
    TForm* FormOf(HWND window) const;

    std::string TitleText;
    std::vector<std::unique_ptr<TForm>> Forms;
    bool Terminated = false;
};

extern TApplication Application;

// Shows an exception as the application does (the report of the
// framework's window procedures).
void ShowApplicationException(const std::exception& error);

// A message box with the application's title and an OK button.
void ShowMessage(const std::string& text);
