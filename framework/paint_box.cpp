#include "framework/paint_box.h"

#include <algorithm>

#include "framework/form.h"

TCanvas::cDeviceContext::cDeviceContext(TCanvas& canvas)
    : Canvas(canvas), Dc(canvas.PaintDc != nullptr ? canvas.PaintDc : GetDC(canvas.Owner.Handle))
{
    OldFont = SelectObject(Dc, canvas.Owner.Font());
}

TCanvas::cDeviceContext::~cDeviceContext()
{
    SelectObject(Dc, OldFont);
    if (Canvas.PaintDc == nullptr)
        ReleaseDC(Canvas.Owner.Handle, Dc);
}

void TCanvas::FillRect(const RECT& rect)
{
    cDeviceContext dc(*this);
    HBRUSH brush = CreateSolidBrush(ColorToRgb(Brush.Color));
    ::FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Text is drawn on the brush colour, as an opaque line.
void TCanvas::TextOut(int x, int y, const std::string& text)
{
    cDeviceContext dc(*this);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRgb(Brush.Color));
    SetTextColor(dc, ColorToRgb(Font.Color));
    ::TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

int TCanvas::TextWidth(const std::string& text)
{
    cDeviceContext dc(*this);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int TCanvas::TextHeight(const std::string& text)
{
    cDeviceContext dc(*this);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cy;
}

TPaintBox::TPaintBox(TForm& owner, TAlign align, COLORREF color) : Canvas(owner), Owner(owner), Align(align)
{
    Canvas.Brush.Color = color;
    Owner.PaintBoxes.push_back(this);
}

TPaintBox::~TPaintBox()
{
    Owner.PaintBoxes.erase(std::remove(Owner.PaintBoxes.begin(), Owner.PaintBoxes.end(), this),
                           Owner.PaintBoxes.end());
}

RECT TPaintBox::ClientRect() const
{
    return {0, 0, ClientWidth(), ClientHeight()};
}

int TPaintBox::ClientWidth() const
{
    return Align == alClient ? Owner.ClientWidth() : 0;
}

int TPaintBox::ClientHeight() const
{
    return Align == alClient ? Owner.ClientHeight() : 0;
}

void TPaintBox::Paint(HDC dc)
{
    if (!OnPaint)
        return;
    Canvas.PaintDc = dc;
    try {
        OnPaint();
    } catch (...) {
        Canvas.PaintDc = nullptr;
        throw;
    }
    Canvas.PaintDc = nullptr;
}
