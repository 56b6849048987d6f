#include "pak/pak_settings.h"

#include "pak/pak_image.h"
#include "pak/pak_record.h"
#include "pak/registry_reference.h"

cPakSettingsVMX::cPakSettingsVMX(cPakFile& pak, bool existing) : Pak(pak)
{
    if (existing) {
        Load();
        return;
    }
    Record.LogoPicture = NoId;
    Record.SoundOptions = soSound;
    Save();
}

cPakSettingsVMX::~cPakSettingsVMX()
{
    FreeAllTexts();
}

void cPakSettingsVMX::Load()
{
    LoadRecord(Pak, PakTypes::Settings, Id, &Record, sizeof Record);
    CaptionText.Id = Record.Caption.Id;
    for (size_t i = 0; i < LinkAreaCount; ++i) {
        Links[i].Id = Record.Areas[i].Link.Id;
        Labels[i].Id = Record.Areas[i].Label.Id;
    }
    try {
        LoadTexts(Pak, &CaptionText, 1);
        LoadTexts(Pak, Links, LinkAreaCount);
        LoadTexts(Pak, Labels, LinkAreaCount);
        ResolveLinks();
    } catch (...) {
        FreeAllTexts();
        throw;
    }
}

// Replaces each link by its final text; a link that cannot be resolved
// becomes the empty text, so its area is not shown.
void cPakSettingsVMX::ResolveLinks()
{
    for (TextRef& link : Links) {
        char resolved[LinkBufferSize];
        ResolveReference(TextOf(link), "", resolved, sizeof resolved);
        Pak.SetText(link, resolved);
    }
}

void cPakSettingsVMX::FreeAllTexts()
{
    FreeTexts(&CaptionText, 1);
    FreeTexts(Links, LinkAreaCount);
    FreeTexts(Labels, LinkAreaCount);
}

const char* cPakSettingsVMX::Caption() const
{
    return TextOf(CaptionText);
}

const char* cPakSettingsVMX::AreaLink(size_t area) const
{
    return TextOf(Links[area]);
}

const char* cPakSettingsVMX::AreaLabel(size_t area) const
{
    return TextOf(Labels[area]);
}

void cPakSettingsVMX::LoadLogo(cImage& image)
{
    LoadPictureOf(Pak, Record.LogoPicture, image);
}

void cPakSettingsVMX::Save()
{
    Record.Caption = PakTextRef{CaptionText.Id, 0};
    for (size_t i = 0; i < LinkAreaCount; ++i) {
        Record.Areas[i].Link = PakTextRef{Links[i].Id, 0};
        Record.Areas[i].Label = PakTextRef{Labels[i].Id, 0};
    }
    Id = StoreRecord(Pak, PakTypes::Settings, Id, &Record, sizeof Record);
}
