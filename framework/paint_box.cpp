#include "framework/paint_box.h"

#include <algorithm>

#include "framework/form.h"
#include "framework/saved_dc.h"

TCanvas::cDeviceContext::cDeviceContext(TCanvas& canvas)
    : Canvas(canvas), Dc(canvas.PaintDc != nullptr ? canvas.PaintDc : GetDC(canvas.Box.Parent.Handle()))
{
    SavedState = SaveDC(Dc);
    if (canvas.PaintDc == nullptr) {
        RECT bounds = canvas.Box.BoundsRect();
        SetViewportOrgEx(Dc, bounds.left, bounds.top, nullptr);
        IntersectClipRect(Dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
    }
    SelectObject(Dc, canvas.Box.Parent.Owner.Font());
}

TCanvas::cDeviceContext::~cDeviceContext()
{
    RestoreDC(Dc, SavedState);
    if (Canvas.PaintDc == nullptr)
        ReleaseDC(Canvas.Box.Parent.Handle(), Dc);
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

TPaintBox::TPaintBox(TParent parent, TAlign align, COLORREF color) : Canvas(*this), Parent(parent), Align(align)
{
    Canvas.Brush.Color = color;
    Parent.Owner.PaintBoxes.push_back(this);
}

TPaintBox::~TPaintBox()
{
    auto& boxes = Parent.Owner.PaintBoxes;
    boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

RECT TPaintBox::BoundsRect() const
{
    return Align == alClient ? Parent.Owner.ClientAreaOf(Parent.Handle()) : RECT{0, 0, 0, 0};
}

RECT TPaintBox::ClientRect() const
{
    return {0, 0, ClientWidth(), ClientHeight()};
}

int TPaintBox::ClientWidth() const
{
    RECT bounds = BoundsRect();
    return bounds.right - bounds.left;
}

int TPaintBox::ClientHeight() const
{
    RECT bounds = BoundsRect();
    return bounds.bottom - bounds.top;
}

void TPaintBox::Paint(HDC dc)
{
    if (!OnPaint)
        return;
    RECT bounds = BoundsRect();
    cSavedDc saved(dc);
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    IntersectClipRect(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
    Canvas.PaintDc = dc;
    try {
        OnPaint();
    } catch (...) {
        Canvas.PaintDc = nullptr;
        throw;
    }
    Canvas.PaintDc = nullptr;
}
