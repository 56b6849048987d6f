#pragma once
// Forms: top-level windows described by a form table, with the events and
// properties the program's windows use. Plain Win32 underneath.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

enum TBorderStyle { bsNone, bsSingle, bsDialog };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree };
enum TPosition { poDesigned, poDefault, poScreenCenter };

// Border icons.
constexpr unsigned biSystemMenu = 1;
constexpr unsigned biMinimize = 2;
constexpr unsigned biMaximize = 4;

constexpr COLORREF clBlack = RGB(0, 0, 0);
constexpr COLORREF clBtnFace = 0x80000000 | COLOR_BTNFACE;  // system colours are marked by the high bit
constexpr COLORREF clInfoBk = 0x80000000 | COLOR_INFOBK;

// The real colour of a colour value (system colours resolved).
COLORREF ColorToRgb(COLORREF color);

// The settings of a form as it was designed, in pixels at 96 DPI.
struct sFormTable {
    const char* ClassName;  // the window class, e.g. "TForm_Saver"
    TBorderStyle BorderStyle;
    unsigned BorderIcons;
    COLORREF Color;
    const char* FontName;
    int FontHeight;  // negative: character height in pixels
    TPosition Position;
    int DesignWidth;
    int DesignHeight;
    int ClientWidth;  // 0: the design size is the window size
    int ClientHeight;
    const char* Caption;
};

class TTimer;
class TPaintBox;
class TControl;
class TButton;

class TForm {
public:
    explicit TForm(const sFormTable& table);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void Show();
    // Asks OnClose; unless it answers caNone the form is hidden (and the
    // program ends when it is the main form).
    void Close();

    void SetCaption(const std::string& caption);
    void SetFormStyle(TFormStyle style);
    void SetWindowState(TWindowState state);
    TWindowState WindowState() const { return State; }
    void SetEnabled(bool enabled);
    bool Visible() const;
    // Outer size in pixels.
    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    HFONT Font() const { return FontHandle; }
    COLORREF Color() const { return ColorToRgb(Table.Color); }

    // Pixels at 96 DPI scaled to the screen's DPI.
    static int Scaled(int pixels);

    // Enter clicks the focused button, or else the default button; Escape
    // the cancel button. True when the key was taken.
    bool DialogKey(WPARAM key);

    std::function<void()> OnShow;
    std::function<void(TCloseAction&)> OnClose;
    std::function<void(int& width, int& height, bool& accept)> OnCanResize;

    HWND Handle = nullptr;

protected:
    // The form's message handling; derived forms replace it and pass what
    // they do not handle on to the base version.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend class TApplication;
    friend class TTimer;
    friend class TPaintBox;
    friend class TControl;
    friend class TPanel;
    TControl* ControlOf(HWND window) const;
    // The form's messages, from the window procedure.
    static LRESULT Dispatch(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Panels and radio groups: the messages of their windows, which go to
    // the form, and the messages they handle for it (form_layout.cpp).
    static LRESULT DispatchToContainer(TControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ContainerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Layout and painting of the form and its panels (form_layout.cpp).
    // The area of parent left for client-aligned children.
    RECT ClientAreaOf(HWND parent) const;
    // Places the aligned children of parent.
    void AlignControls(HWND parent);
    void PaintWindow(HWND window);
    void PaintBoxesOn(HWND window, HDC dc);
    // Draws on a control's device context what its parent shows beneath it.
    void PaintBehind(HWND control, HDC dc);

    // Keyboard navigation among the controls (form_dialog.cpp).
    bool HasControls() const { return !Controls.empty(); }
    TButton* ButtonFor(WPARAM key) const;
    // The button that Enter would click looks like the default one.
    void ShowDefaultButton();
    void MoveFocus(WPARAM wParam, LPARAM lParam);
    void RestoreFocus();

    sFormTable Table;
    HFONT FontHandle = nullptr;
    HBRUSH Background = nullptr;
    TWindowState State = wsNormal;
    HWND FocusedControl = nullptr;  // the control that had the focus when the form was last deactivated
    std::vector<TTimer*> Timers;
    std::vector<TPaintBox*> PaintBoxes;
    std::vector<TControl*> Controls;
};
