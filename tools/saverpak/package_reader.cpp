#include "tools/saverpak/package_reader.h"

#include <set>

#include "pak/pak_image.h"
#include "pak/pak_record.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"

namespace {

std::string ObjectBytes(cPakFile& pak, uint32_t type, int32_t id)
{
    uint32_t size = 0;
    uint8_t* bytes = pak.Get(type, id, size);
    std::string copy(reinterpret_cast<char*>(bytes), size);
    cPakFile::Free(bytes);
    return copy;
}

// Collects the files, giving each its stored name; a name taken already
// goes into a numbered folder, so that no file overwrites another.
class cFileCollector {
public:
    explicit cFileCollector(sUnpacked& unpacked) : Unpacked(unpacked) {}

    std::string Add(const std::string& name, std::string bytes)
    {
        std::string path = name;
        for (int folder = 2; !Used.insert(Lower(path)).second; ++folder)
            path = std::to_string(folder) + "\\" + name;
        Unpacked.Files.push_back({path, std::move(bytes)});
        return path;
    }

private:
    static std::string Lower(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return text;
    }

    sUnpacked& Unpacked;
    std::set<std::string> Used;
};

std::string UnpackPicture(cPakFile& pak, int32_t id, const char* fallbackName, cFileCollector& files)
{
    if (id < 0)
        return std::string();
    cPakImage picture(pak, true, id);
    std::string name = TextOf(picture.Texts[cPakImage::FileNameText]);
    if (name.empty())
        name = std::string(fallbackName) + (picture.PictureType() == ImageType::Jpeg ? ".jpg" : ".bmp");
    return files.Add(name, ObjectBytes(pak, PakTypes::ImageData, picture.DataId()));
}

void UnpackSettings(cPakFile& pak, sManifest& manifest, cFileCollector& files)
{
    SettingsRecord record;
    LoadRecord(pak, PakTypes::Settings, 0, &record, sizeof record);
    manifest.HasSettings = true;
    manifest.Caption = StoredText(pak, record.Caption.Id);
    manifest.Sound = record.SoundOptions;
    for (const LinkArea& stored : record.Areas) {
        sManifestArea area;
        area.Link = StoredText(pak, stored.Link.Id);
        if (area.Link.empty())
            continue;
        area.Label = StoredText(pak, stored.Label.Id);
        area.Left = stored.Left;
        area.Top = stored.Top;
        area.Right = stored.Right;
        area.Bottom = stored.Bottom;
        manifest.Areas.push_back(area);
    }
    manifest.Logo = UnpackPicture(pak, record.LogoPicture, "logo", files);
}

void UnpackMovies(cPakFile& pak, sUnpacked& unpacked, cFileCollector& files)
{
    for (int32_t id : IdsOfType(pak, PakTypes::Movie)) {
        MovieRecord record;
        LoadRecord(pak, PakTypes::Movie, id, &record, sizeof record);
        std::string name = StoredText(pak, record.FileName.Id);
        if (record.DataId == NoMovieData) {
            unpacked.Warnings.push_back("movie " + std::to_string(id) + " (\"" + name +
                                        "\") has no data and is left out");
            continue;
        }
        sManifestMovie movie;
        movie.File = files.Add(name, ObjectBytes(pak, record.DataType, record.DataId));
        movie.KeyAction = record.KeyAction;
        movie.KeyCode = record.KeyCode;
        movie.Link = StoredText(pak, record.Link.Id);
        unpacked.Manifest.Movies.push_back(movie);
    }
}

}  // namespace

std::string StoredText(cPakFile& pak, int32_t id)
{
    TextRef reference{id, nullptr};
    pak.GetText(reference);
    std::string text = TextOf(reference);
    cPakFile::Free(reference.Text);
    return text;
}

std::vector<int32_t> IdsOfType(const cPakFile& pak, uint32_t type)
{
    std::vector<int32_t> ids;
    for (uint32_t i = 0; i < pak.Count(); ++i) {
        if (pak.Entry(i).Type == type && pak.Entry(i).Deleted == 0)
            ids.push_back(pak.Entry(i).Id);
    }
    return ids;
}

sUnpacked UnpackPackage(cPakFile& pak)
{
    sUnpacked unpacked;
    cFileCollector files(unpacked);
    sManifest& manifest = unpacked.Manifest;
    cPakSaverInfo info(pak, true);
    manifest.Title = info.Title();
    manifest.Company = info.Company();
    manifest.FlashVersion = info.RequiredFlashVersion();
    manifest.Preview = UnpackPicture(pak, info.PreviewPicture(), "preview", files);
    if (pak.Find(PakTypes::Settings, 0) >= 0)
        UnpackSettings(pak, manifest, files);
    UnpackMovies(pak, unpacked, files);
    return unpacked;
}
