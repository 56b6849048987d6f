#include "tools/saverpak/package_builder.h"

#include <cstdio>

#include "pak/pak_file_saver.h"
#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_settings.h"
#include "tools/saverpak/command.h"

namespace {

// Stores objects one after the other, in the same order every time, so
// that the same manifest always gives the same bytes.
class cStorer {
public:
    cStorer(cPakFile& pak, bool quiet) : Pak(pak), Quiet(quiet) {}

    int32_t Text(const std::string& text)
    {
        int32_t id = Pak.Put(PakTypes::Text, NoId, text.c_str(), 0);
        Report(PakTypes::Text, id, text.size() + 1, "\"" + text + "\"");
        return id;
    }

    int32_t Data(uint32_t type, const sManifestFile& file)
    {
        int32_t id = Pak.Put(type, NoId, file.Bytes.data(), static_cast<uint32_t>(file.Bytes.size()));
        Report(type, id, file.Bytes.size(), file.Path);
        return id;
    }

    void Report(uint32_t type, int32_t id, size_t size, const std::string& what) const
    {
        if (!Quiet)
            fprintf(stderr, "stored %s %d (%u bytes) %s\n", TypeName(type).c_str(), int{id},
                    static_cast<unsigned>(size), what.c_str());
    }

    // A picture: its data, then its description. Returns the description's id.
    int32_t Picture(const sManifestFile& file)
    {
        if (file.Path.empty())
            return NoId;
        int32_t dataId = Data(PakTypes::ImageData, file);
        cPakImage picture(Pak, false, NoId);
        picture.Record.PictureType = static_cast<uint8_t>(cImage::TypeFromName(file.Name));
        picture.Record.DataId = dataId;
        picture.Texts[cPakImage::FileNameText].Id = Text(file.Name);
        picture.Save();
        Report(PakTypes::Image, picture.Id, sizeof picture.Record, file.Name);
        return picture.Id;
    }

    cPakFile& Pak;
    bool Quiet;
};

void StoreSaverInfo(cStorer& storer, const sLoadedManifest& loaded)
{
    const sManifest& manifest = loaded.Manifest;
    cPakSaverInfo info(storer.Pak, false);
    info.Texts[stTitle].Id = storer.Text(manifest.Title);
    info.Texts[stCompany].Id = storer.Text(manifest.Company);
    if (!loaded.Preview.Path.empty())
        info.Texts[stPreviewSource].Id = storer.Text(loaded.Preview.Name);
    info.Record.PreviewPicture = storer.Picture(loaded.Preview);
    info.Record.RequiredFlashVersion = manifest.FlashVersion;
    info.Save();
    storer.Report(PakTypes::Saver, info.Id, sizeof info.Record, "saver description");
}

void StoreSettings(cStorer& storer, const sLoadedManifest& loaded)
{
    const sManifest& manifest = loaded.Manifest;
    cPakSettingsVMX settings(storer.Pak, false);
    settings.CaptionText.Id = storer.Text(manifest.Caption);
    for (size_t i = 0; i < LinkAreaCount; ++i) {
        sManifestArea area = i < manifest.Areas.size() ? manifest.Areas[i] : sManifestArea();
        settings.Links[i].Id = storer.Text(area.Link);
        settings.Labels[i].Id = storer.Text(area.Label);
        settings.Record.Areas[i].Left = area.Left;
        settings.Record.Areas[i].Top = area.Top;
        settings.Record.Areas[i].Right = area.Right;
        settings.Record.Areas[i].Bottom = area.Bottom;
    }
    settings.Record.LogoPicture = storer.Picture(loaded.Logo);
    settings.Record.SoundOptions = manifest.Sound;
    settings.Save();
    storer.Report(PakTypes::Settings, settings.Id, sizeof settings.Record, "settings-dialog description");
}

void StoreMovies(cStorer& storer, const sLoadedManifest& loaded)
{
    for (size_t i = 0; i < loaded.Movies.size(); ++i) {
        const sManifestMovie& entry = loaded.Manifest.Movies[i];
        int32_t dataId = storer.Data(PakTypes::MovieData, loaded.Movies[i]);
        cPakMovie movie(storer.Pak, false, static_cast<int32_t>(i + 1));
        movie.Texts[cPakMovie::FileNameText].Id = storer.Text(loaded.Movies[i].Name);
        // A key action is kept only with a link text, so one is stored
        // (empty for the interactive action) whenever there is an action.
        if (!entry.Link.empty() || entry.KeyAction != kaNone)
            movie.Texts[cPakMovie::LinkText].Id = storer.Text(entry.Link);
        movie.Record.DataId = dataId;
        movie.Record.KeyAction = entry.KeyAction;
        movie.Record.KeyCode = entry.KeyCode;
        movie.Save();
        storer.Report(PakTypes::Movie, movie.Id, sizeof movie.Record, loaded.Movies[i].Name);
    }
}

}  // namespace

void StoreManifest(const sLoadedManifest& loaded, const std::string& packagePath, bool quiet)
{
    cPakFile pak(packagePath, true, nullptr, GENERIC_READ | GENERIC_WRITE);
    cStorer storer(pak, quiet);
    StoreSaverInfo(storer, loaded);
    if (loaded.Manifest.HasSettings)
        StoreSettings(storer, loaded);
    StoreMovies(storer, loaded);
}
