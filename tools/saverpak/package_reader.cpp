#include "tools/saverpak/package_reader.h"

#include <set>

#include "pak/pak_image.h"
#include "pak/pak_movie.h"
#include "pak/pak_record.h"
#include "pak/pak_saver_info.h"
#include "pak/pak_settings.h"
#include "pak/plain_file_name.h"
#include "support/runtime_error.h"
#include "tools/saverpak/command.h"

namespace {

std::string ObjectBytes(cPakFile& pak, uint32_t type, int32_t id)
{
    uint32_t size = 0;
    uint8_t* bytes = pak.Get(type, id, size);
    std::string copy(reinterpret_cast<char*>(bytes), size);
    cPakFile::Free(bytes);
    return copy;
}

// Collects the files, giving each its stored name when that is a plain
// file name and a safe one (with a warning) when it is not; a name taken
// already goes into a numbered folder, so that no file overwrites another
// or the manifest.
class cFileCollector {
public:
    explicit cFileCollector(sUnpacked& unpacked) : Unpacked(unpacked) { Used.insert(ManifestFileName); }

    // what names the file in warnings ("movie 3"); fallback is its name
    // when the stored one is unusable.
    std::string Add(const std::string& what, const std::string& storedName, const std::string& fallback,
                    std::string bytes)
    {
        std::string name = storedName;
        std::string problem = PlainFileNameProblem(storedName.c_str());
        if (!problem.empty()) {
            name = SafeFileName(storedName, fallback);
            Unpacked.Warnings.push_back(what + ": the stored name \"" + storedName + "\" " + problem +
                                        "; written as \"" + name + "\"");
        }
        std::string path = name;
        for (int folder = 2; !Used.insert(LowerCase(path)).second; ++folder)
            path = std::to_string(folder) + "\\" + name;
        Unpacked.Files.push_back({path, std::move(bytes)});
        return path;
    }

private:
    sUnpacked& Unpacked;
    std::set<std::string> Used;
};

std::string UnpackPicture(cPakFile& pak, int32_t id, const char* role, cFileCollector& files)
{
    if (id < 0)
        return std::string();
    cPakImage picture(pak, true, id);
    std::string fallback = std::string(role) + (picture.PictureType() == ImageType::Jpeg ? ".jpg" : ".bmp");
    std::string name = TextOf(picture.Texts[cPakImage::FileNameText]);
    if (name.empty())
        name = fallback;
    return files.Add(std::string(role) + " picture " + std::to_string(id), name, fallback,
                     ObjectBytes(pak, PakTypes::ImageData, picture.DataId()));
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
        cPakMovie stored(pak, true, id);
        sManifestMovie movie;
        movie.File = files.Add("movie " + std::to_string(id), name, "movie-" + std::to_string(id) + ".swf",
                               ObjectBytes(pak, record.DataType, record.DataId));
        movie.KeyAction = record.KeyAction;
        movie.KeyCode = record.KeyCode;
        movie.Link = StoredText(pak, record.Link.Id);
        movie.Next.Rule = stored.Next();
        movie.Next.Seconds = stored.NextSeconds();
        unpacked.Manifest.Movies.push_back(movie);
    }
}

}  // namespace

std::unique_ptr<cPakFile> OpenPackage(const std::string& path)
{
    try {
        return std::make_unique<cPakFile>(path, true);
    } catch (const cNoPackageError&) {
        throw cRuntimeError(path + ": this screen saver carries no package; build one with saverpak build");
    }
}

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
