#pragma once
// The settings dialog: the package's logo with its clickable link areas,
// and the sound choices the package offers, stored per user on OK.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/paint_box.h"
#include "image/image.h"
#include "pak/saver_records.h"

// What the error box says when a link cannot be opened.
extern const char OpenLinkFailedText[];

class TForm_SaverSettings : public TForm {
public:
    TForm_SaverSettings();
    ~TForm_SaverSettings() override = default;

    // Controls in tab order within each panel.
    TPanel Panel_Options;
    TButton Button_OK;
    TButton Button_Cancel;
    TRadioGroup RadioGroup_ThreeWaySound;
    TCheckBox CheckBox_Sound;
    TCheckBox CheckBox_Music;
    TPanel Panel_Logo;
    TPaintBox PaintBox_Logo;

    // The link of each area, empty when the area is unused.
    std::string LinkAddresses[LinkAreaCount];
    cImage Logo;
    uint8_t SoundOptions = soNone;

    void Button_OKClick();
    void Button_CancelClick();
    void PaintBox_LogoPaint();
    void LinkLabelClick(const TLabel& sender);
    // Opens address in the browser; the error box tells when it cannot.
    void OpenLink(HWND window, const char* address);
    void FormClose(TCloseAction& action);

private:
    void LoadPackageSettings();
    void AddLinkLabel(int area, const char* caption, const LinkArea& place);
    void FitToLogo();
    void ShowSoundOptions();
    void ShowUserSettings();

    // The labels over the logo, owned by the form.
    std::vector<std::unique_ptr<TLabel>> LinkLabels;
};
