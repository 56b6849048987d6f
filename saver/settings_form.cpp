#include "saver/settings_form.h"

#include <exception>

#include "framework/screen.h"
#include "pak/pak_settings.h"
#include "saver/app_man.h"
#include "saver/form_tables.h"
#include "saver/settings_size.h"
#include "saver/user_settings.h"
#include "support/system_integration.h"

const char OpenLinkFailedText[] =
    "An error occurred while opening web site in default browser. Your computer may not be configured for "
    "Internet access.";

namespace {

void ShowControl(TControl& control, bool shown)
{
    control.SetVisible(shown);
    control.SetEnabled(shown);
}

}  // namespace

TForm_SaverSettings::TForm_SaverSettings()
    : TForm(Form_SaverSettings_Table),
      Panel_Options(*this, {410, 0, 110, 220}, alRight),
      Button_OK(Panel_Options, {8, 8, 86, 25}, "&OK", true, false),
      Button_Cancel(Panel_Options, {8, 38, 86, 25}, "&Cancel", false, true),
      RadioGroup_ThreeWaySound(Panel_Options, {4, 108, 101, 105}, "&Sound", {"&Always", "Onc&e", "&Never"}),
      CheckBox_Sound(Panel_Options, {20, 72, 61, 17}, "&Sound"),
      CheckBox_Music(Panel_Options, {20, 92, 61, 17}, "&Music"),
      Panel_Logo(*this, {0, 0, 410, 220}, alClient, 5),
      PaintBox_Logo(Panel_Logo, alClient, clBtnFace)
{
    ShowControl(RadioGroup_ThreeWaySound, false);
    OnClose = [this](TCloseAction& action) { FormClose(action); };
    Button_OK.OnClick = [this] { Button_OKClick(); };
    Button_Cancel.OnClick = [this] { Button_CancelClick(); };
    PaintBox_Logo.OnPaint = [this] { PaintBox_LogoPaint(); };

    LoadPackageSettings();
    FitToLogo();
    ShowSoundOptions();
    ShowUserSettings();
}

// Takes what the package's settings object says; an error ends the reading
// there, keeping what was taken so far.
void TForm_SaverSettings::LoadPackageSettings()
{
    if (SaverPak == nullptr)
        return;
    try {
        cPakSettingsVMX settings(*SaverPak, true);
        SetCaption(settings.Caption());
        for (size_t i = 0; i < LinkAreaCount; ++i) {
            LinkAddresses[i] = settings.AreaLink(i);
            if (settings.IsAreaUsed(i))
                AddLinkLabel(static_cast<int>(i), settings.AreaLabel(i), settings.Area(i));
        }
        settings.LoadLogo(Logo);
        SoundOptions = settings.SoundOptions();
    } catch (const std::exception&) {
        // the dialog goes on with what it has
    }
}

// The area's rectangle is in the logo's pixels, whose corner is the paint
// box's.
void TForm_SaverSettings::AddLinkLabel(int area, const char* caption, const LinkArea& place)
{
    auto label = std::make_unique<TLabel>(Panel_Logo, RECT{0, 0, 0, 0}, caption);
    const TLabel& sender = *label;
    label->OnClick = [this, &sender] { LinkLabelClick(sender); };
    label->Tag = area;
    label->Cursor = crHandPoint;
    RECT logo = PaintBox_Logo.BoundsRect();
    label->SetBoundsRect(
        {logo.left + place.Left, logo.top + place.Top, logo.left + place.Right, logo.top + place.Bottom});
    LinkLabels.push_back(std::move(label));
}

// The paint box takes the logo's size, within the dialog's least size and
// the work area. A logo that could not be decoded (its header may claim any
// size) counts as none.
void TForm_SaverSettings::FitToLogo()
{
    sDialogSize logo;
    if (Logo.Pixels != nullptr)
        logo = {Logo.Header.biWidth, Logo.Header.biHeight};
    RECT area = Screen.WorkArea();
    sDialogSize size = SettingsDialogSize(logo, {Width(), Height()},
                                          {PaintBox_Logo.ClientWidth(), PaintBox_Logo.ClientHeight()},
                                          {area.right - area.left, area.bottom - area.top});
    SetSize(size.Width, size.Height);
}

void TForm_SaverSettings::ShowSoundOptions()
{
    switch (SoundOptions) {
    case soNone:
    case soSound:
    case soSoundAndMusic:
        ShowControl(CheckBox_Sound, SoundOptions != soNone);
        ShowControl(CheckBox_Music, SoundOptions == soSoundAndMusic);
        ShowControl(RadioGroup_ThreeWaySound, false);
        break;
    case soThreeWay: {
        ShowControl(CheckBox_Sound, false);
        ShowControl(CheckBox_Music, false);
        RECT group = RadioGroup_ThreeWaySound.BoundsRect();
        int top = CheckBox_Sound.BoundsRect().top;
        RadioGroup_ThreeWaySound.SetBoundsRect({group.left, top, group.right, top + group.bottom - group.top});
        ShowControl(RadioGroup_ThreeWaySound, true);
        break;
    }
    default:
        // an unknown value leaves the controls as designed
        break;
    }
}

void TForm_SaverSettings::ShowUserSettings()
{
    UserSettings.LoadSettings();
    CheckBox_Sound.SetChecked(UserSettings.Sound != 0);
    CheckBox_Music.SetChecked(UserSettings.Music != 0);
    RadioGroup_ThreeWaySound.SetItemIndex(UserSettings.Sound3);
}

// The controls are stored whether shown or not: hidden ones keep what was
// loaded into them.
void TForm_SaverSettings::Button_OKClick()
{
    UserSettings.Sound = CheckBox_Sound.Checked() ? 1 : 0;
    UserSettings.Music = CheckBox_Music.Checked() ? 1 : 0;
    UserSettings.Sound3 = RadioGroup_ThreeWaySound.ItemIndex();
    UserSettings.SaveSettings();
    Close();
}

void TForm_SaverSettings::Button_CancelClick()
{
    Close();
}

void TForm_SaverSettings::PaintBox_LogoPaint()
{
    TCanvas& canvas = PaintBox_Logo.Canvas;
    if (Logo.Pixels != nullptr)
        Logo.Draw(canvas.Handle(), 0, 0, nullptr, SRCCOPY);
    else
        canvas.FillRect(PaintBox_Logo.ClientRect());
}

void TForm_SaverSettings::LinkLabelClick(const TLabel& sender)
{
    OpenLink(Handle, LinkAddresses[sender.Tag].c_str());
}

void TForm_SaverSettings::OpenLink(HWND window, const char* address)
{
    uint32_t code = OpenInBrowser(address);
    if (code != 0)
        ShowErrorBox(window, code, OpenLinkFailedText, address);
}

// Closing hides the dialog, which ends the program; nothing is stored.
void TForm_SaverSettings::FormClose(TCloseAction&)
{
}
