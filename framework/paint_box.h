#pragma once
// A paint box: a rectangle of its form or panel that the program draws on
// through a canvas (brush, font, fill, text), with its origin at the box's
// top-left corner and clipped to the box.
#include <windows.h>

#include <functional>
#include <string>

#include "framework/placement.h"

class TPaintBox;

class TCanvas {
public:
    explicit TCanvas(TPaintBox& box) : Box(box) {}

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

    // The device context of the paint in progress; null outside OnPaint.
    HDC Handle() const { return PaintDc; }

private:
    friend class TPaintBox;
    friend class TForm;
    // The device context: the one of the paint in progress, or one of the
    // parent window set up for the box.
    class cDeviceContext {
    public:
        explicit cDeviceContext(TCanvas& canvas);
        ~cDeviceContext();
        operator HDC() const { return Dc; }

    private:
        TCanvas& Canvas;
        HDC Dc;
        int SavedState;
    };

    TPaintBox& Box;
    HDC PaintDc = nullptr;
};

// A paint box fills its parent (alClient) or has no area.
class TPaintBox {
public:
    TPaintBox(TParent parent, TAlign align, COLORREF color);
    ~TPaintBox();
    TPaintBox(const TPaintBox&) = delete;
    TPaintBox& operator=(const TPaintBox&) = delete;

    RECT ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // Position and size in the parent's pixels.
    RECT BoundsRect() const;

    std::function<void()> OnPaint;
    TCanvas Canvas;
    const TParent Parent;

private:
    friend class TForm;
    // Paints on dc, whose origin is the parent's top-left corner.
    void Paint(HDC dc);

    TAlign Align;
};
