#pragma once
// A paint box: a rectangle of its form that the program draws on through a
// canvas (brush, font, fill, text).
#include <windows.h>

#include <functional>
#include <string>

class TForm;

enum TAlign { alNone, alClient };

class TCanvas {
public:
    explicit TCanvas(TForm& owner) : Owner(owner) {}

    struct sBrush {
        COLORREF Color;
    } Brush{RGB(255, 255, 255)};
    struct sFont {
        COLORREF Color;
    } Font{RGB(0, 0, 0)};

    void FillRect(const RECT& rect);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

private:
    friend class TPaintBox;
    friend class TForm;
    // The device context: the one of the paint in progress, or the form's.
    class cDeviceContext {
    public:
        explicit cDeviceContext(TCanvas& canvas);
        ~cDeviceContext();
        operator HDC() const { return Dc; }

    private:
        TCanvas& Canvas;
        HDC Dc;
        HGDIOBJ OldFont;
    };

    TForm& Owner;
    HDC PaintDc = nullptr;
};

class TPaintBox {
public:
    TPaintBox(TForm& owner, TAlign align, COLORREF color);
    ~TPaintBox();
    TPaintBox(const TPaintBox&) = delete;
    TPaintBox& operator=(const TPaintBox&) = delete;

    RECT ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;

    std::function<void()> OnPaint;
    TCanvas Canvas;

private:
    friend class TForm;
    void Paint(HDC dc);

    TForm& Owner;
    TAlign Align;
};
