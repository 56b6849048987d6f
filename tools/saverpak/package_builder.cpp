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
    cStorer(cPakFile& pak, eReport report) : Pak(pak), Reporting(report) {}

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

    // One object stored: told in detail when verbose, counted always.
    void Report(uint32_t type, int32_t id, size_t size, const std::string& what)
    {
        ++Objects;
        Bytes += size;
        if (Reporting == eReport::Verbose)
            fprintf(stderr, "stored %s %d (%u bytes) %s\n", TypeName(type).c_str(), int{id},
                    static_cast<unsigned>(size), what.c_str());
    }

    // One movie or picture, in the summary.
    void Tell(const std::string& line) const
    {
        if (Reporting == eReport::Summary)
            fprintf(stderr, "%s\n", line.c_str());
    }

    void TellTotals(size_t movies) const
    {
        if (Reporting == eReport::Summary)
            fprintf(stderr, "%u movie(s), %u picture(s): %u objects, %u bytes stored\n",
                    static_cast<unsigned>(movies), static_cast<unsigned>(Pictures), static_cast<unsigned>(Objects),
                    static_cast<unsigned>(Bytes));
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
        ++Pictures;
        Tell("picture " + std::to_string(picture.Id) + ": " + file.Path + " (" + std::to_string(file.Bytes.size()) +
             " bytes)");
        return picture.Id;
    }

    cPakFile& Pak;

private:
    eReport Reporting;
    size_t Objects = 0;
    size_t Bytes = 0;
    size_t Pictures = 0;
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
        movie.NextRule = {entry.Next.Rule, entry.Next.Seconds};
        movie.Save();
        storer.Report(PakTypes::Movie, movie.Id, sizeof movie.Record, loaded.Movies[i].Name);
        storer.Tell("movie " + std::to_string(movie.Id) + ": " + loaded.Movies[i].Path + " (" +
                    std::to_string(loaded.Movies[i].Bytes.size()) + " bytes), next: " +
                    NextRuleText(entry.Next.Rule, entry.Next.Seconds));
    }
}

}  // namespace

void StoreManifest(const sLoadedManifest& loaded, const std::string& packagePath, eReport report)
{
    cPakFile pak(packagePath, true, nullptr, GENERIC_READ | GENERIC_WRITE);
    cStorer storer(pak, report);
    StoreSaverInfo(storer, loaded);
    if (loaded.Manifest.HasSettings)
        StoreSettings(storer, loaded);
    StoreMovies(storer, loaded);
    storer.TellTotals(loaded.Movies.size());
}
