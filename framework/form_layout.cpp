// Layout and painting of a form and of the panels on it.
#include <algorithm>

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/paint_box.h"
#include "framework/saved_dc.h"

namespace {

int WidthOf(HWND window)
{
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    return bounds.right - bounds.left;
}

// Visible right-aligned controls of parent, outermost first.
std::vector<TControl*> RightAligned(const std::vector<TControl*>& controls, HWND parent)
{
    std::vector<TControl*> aligned;
    for (TControl* control : controls) {
        if (control->Align == alRight && control->Visible() && control->Parent.Handle() == parent)
            aligned.push_back(control);
    }
    return aligned;
}

}  // namespace

LRESULT TForm::ContainerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client = {};
        GetClientRect(window, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, Background);
        return 1;
    }
    case WM_PAINT:
        PaintWindow(window);
        return 0;
    case WM_SIZE:
        AlignControls(window);
        break;
    case WM_COMMAND: {
        // A control's notification goes on to the form; one from a part of
        // this control stays here.
        auto from = reinterpret_cast<HWND>(lParam);
        if (ControlOf(from) != nullptr)
            return SendMessageA(GetParent(window), message, wParam, lParam);
        if (TControl* control = ControlOf(window))
            control->PartCommand(from, HIWORD(wParam));
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return SendMessageA(GetParent(window), message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

RECT TForm::ClientAreaOf(HWND parent) const
{
    RECT area = {};
    GetClientRect(parent, &area);
    if (auto* panel = dynamic_cast<TPanel*>(ControlOf(parent))) {
        int border = Scaled(panel->BorderWidth);
        InflateRect(&area, -border, -border);
    }
    for (TControl* control : RightAligned(Controls, parent))
        area.right -= WidthOf(control->Handle);
    area.right = std::max(area.left, area.right);
    area.bottom = std::max(area.top, area.bottom);
    return area;
}

void TForm::AlignControls(HWND parent)
{
    // The strips lie right of the client area, the innermost first.
    RECT area = ClientAreaOf(parent);
    std::vector<TControl*> strips = RightAligned(Controls, parent);
    int left = area.right;
    for (auto strip = strips.rbegin(); strip != strips.rend(); ++strip) {
        int width = WidthOf((*strip)->Handle);
        (*strip)->SetBoundsRect({left, area.top, left + width, area.bottom});
        left += width;
    }
    for (TControl* control : Controls) {
        if (control->Align == alClient && control->Parent.Handle() == parent)
            control->SetBoundsRect(area);
    }
}

void TForm::PaintWindow(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    try {
        PaintBoxesOn(window, dc);
    } catch (...) {
        EndPaint(window, &paint);
        throw;
    }
    EndPaint(window, &paint);
}

void TForm::PaintBoxesOn(HWND window, HDC dc)
{
    for (TPaintBox* box : PaintBoxes) {
        if (box->Parent.Handle() == window)
            box->Paint(dc);
    }
}

void TForm::PaintBehind(HWND control, HDC dc)
{
    HWND parent = GetParent(control);
    RECT bounds = {};
    GetWindowRect(control, &bounds);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
    cSavedDc saved(dc);
    OffsetViewportOrgEx(dc, -bounds.left, -bounds.top, nullptr);
    ::FillRect(dc, &bounds, Background);
    PaintBoxesOn(parent, dc);
}
