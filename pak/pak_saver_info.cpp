#include "pak/pak_saver_info.h"

#include "pak/pak_image.h"
#include "pak/pak_record.h"

cPakSaverInfo::cPakSaverInfo(cPakFile& pak, bool existing) : Pak(pak)
{
    if (existing) {
        LoadRecord(Pak, PakTypes::Saver, Id, &Record, sizeof Record);
        for (size_t i = 0; i < SaverTextCount; ++i)
            Texts[i].Id = Record.Texts[i].Id;
        LoadTexts(Pak, Texts, SaverTextCount);
        return;
    }
    Record.PreviewPicture = NoId;
    Record.RequiredFlashVersion = DefaultRequiredFlashVersion;
    Save();
}

cPakSaverInfo::~cPakSaverInfo()
{
    FreeTexts(Texts, SaverTextCount);
}

const char* cPakSaverInfo::Title() const
{
    return TextOf(Texts[stTitle]);
}

const char* cPakSaverInfo::Company() const
{
    return TextOf(Texts[stCompany]);
}

void cPakSaverInfo::LoadPreview(cImage& image)
{
    LoadPictureOf(Pak, Record.PreviewPicture, image);
}

void cPakSaverInfo::Save()
{
    for (size_t i = 0; i < SaverTextCount; ++i)
        Record.Texts[i] = PakTextRef{Texts[i].Id, 0};
    Id = StoreRecord(Pak, PakTypes::Saver, Id, &Record, sizeof Record);
}
