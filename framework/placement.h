#pragma once
// Where a control or paint box is placed: straight on its form or on one of
// the form's panels, and how it follows the size of that parent.
#include <windows.h>

class TForm;
class TPanel;

// alRight: a strip of the control's own width along the parent's right
// edge; alClient: what the right-aligned controls leave of the parent.
enum TAlign { alNone, alRight, alClient };

class TParent {
public:
    TParent(TForm& form) : Owner(form) {}
    TParent(TPanel& panel);

    HWND Handle() const;

    TForm& Owner;
    TPanel* const Panel = nullptr;
};
