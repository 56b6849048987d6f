#include "pak/pak_image.h"

#include "pak/pak_record.h"

cPakImage::cPakImage(cPakFile& pak, bool existing, int32_t id) : Pak(pak), Id(id)
{
    if (!existing) {
        Record.DataId = NoId;
        Save();
        return;
    }
    LoadRecord(Pak, PakTypes::Image, Id, &Record, sizeof Record);
    Texts[FileNameText].Id = Record.FileName.Id;
    Texts[Text2].Id = Record.Text2.Id;
    LoadTexts(Pak, Texts, TextCount);
}

cPakImage::~cPakImage()
{
    FreeTexts(Texts, TextCount);
}

void cPakImage::LoadInto(cImage& image)
{
    image.Load(Pak.Position(PakTypes::ImageData, Record.DataId), PictureType(), Pak.Path);
}

void cPakImage::Save()
{
    Record.FileName = PakTextRef{Texts[FileNameText].Id, 0};
    Record.Text2 = PakTextRef{Texts[Text2].Id, 0};
    Id = StoreRecord(Pak, PakTypes::Image, Id, &Record, sizeof Record);
}

void LoadPictureOf(cPakFile& pak, int32_t pictureId, cImage& image)
{
    if (pictureId < 0)
        return;
    cPakImage picture(pak, true, pictureId);
    picture.LoadInto(image);
}
