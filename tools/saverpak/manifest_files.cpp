#include "tools/saverpak/manifest_files.h"

#include <windows.h>

#include <map>

#include "image/image.h"
#include "pak/pak_movie.h"
#include "pak/pak_settings.h"
#include "pak/plain_file_name.h"
#include "pak/registry_reference.h"
#include "player/movie_player.h"
#include "support/runtime_error.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/movie_check.h"

namespace {

constexpr size_t MaxNameLength = 63;


// The system's text of a failed read without the path it ends with.
std::string ReasonOnly(std::string message, const std::string& path)
{
    if (message.size() >= path.size() && message.compare(message.size() - path.size(), path.size(), path) == 0)
        message.erase(message.size() - path.size());
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    return message;
}

bool IsAbsolute(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// Collects the problems of one manifest, naming field and file.
class cManifestChecker {
public:
    cManifestChecker(const std::string& folder, std::vector<sManifestProblem>& problems)
        : Folder(folder), Problems(problems)
    {
    }

    void Problem(const std::string& field, const std::string& message) { Problems.push_back({field, message}); }

    void FileProblem(const std::string& field, const std::string& file, const std::string& message)
    {
        Problem(field + " \"" + file + "\"", message);
    }

    // Reads the file a field names; false (with a problem) when it cannot.
    bool Read(const std::string& field, const std::string& path, sManifestFile& file)
    {
        file.Path = path;
        file.Name = OwnName(path);
        std::string fullPath = FullPath(path);
        if (GetFileAttributesA(fullPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
            FileProblem(field, path, "there is no such file (looked for " + fullPath + ")");
            return false;
        }
        try {
            file.Bytes = ReadFileBytes(fullPath);
        } catch (const cRuntimeError& error) {
            FileProblem(field, path, ReasonOnly(error.what(), fullPath));
            return false;
        }
        if (file.Bytes.empty()) {
            FileProblem(field, path, "the file is empty");
            return false;
        }
        return true;
    }

    // A picture must have a known type and decode.
    void ReadPicture(const std::string& field, const std::string& path, sManifestFile& file)
    {
        if (path.empty() || !Read(field, path, file))
            return;
        if (cImage::TypeFromName(path) == ImageType::Unknown) {
            FileProblem(field, path, "the picture type is unknown: name it .jpg, .jpeg or .bmp");
            return;
        }
        try {
            cImage image;
            image.Load(0, ImageType::Unknown, FullPath(path));
            file.Width = image.Header.biWidth;
            file.Height = image.Header.biHeight < 0 ? -image.Header.biHeight : image.Header.biHeight;
        } catch (const cRuntimeError& error) {
            std::string hint = cImage::TypeFromName(path) == ImageType::WindowsBitmap
                                   ? " (bitmaps are read in the Windows 3 form: 40-byte header, 1, 4, 8 or 24 bits)"
                                   : "";
            FileProblem(field, path, std::string("the picture does not decode: ") + error.what() + hint);
        }
    }

    void Limit(const std::string& field, const std::string& text, size_t most)
    {
        if (text.size() > most)
            Problem(field, "has " + std::to_string(text.size()) + " characters; at most " + std::to_string(most));
    }

    // A text of the package: no control characters, at most most characters.
    void Text(const std::string& field, const std::string& text, size_t most)
    {
        Limit(field, text, most);
        for (char c : text) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                Problem(field, "holds control characters (a line break or tab?)");
                return;
            }
        }
    }

    // A link: a text, and a registry reference that the screen saver can
    // take apart.
    void Link(const std::string& field, const std::string& link, size_t most)
    {
        Text(field, link, most);
        char keyPath[ReferencePartSize];
        char valueName[ReferencePartSize];
        if (IsRegistryReference(link.c_str()) && !SplitRegistryReference(link.c_str(), keyPath, valueName))
            Problem(field, "is a broken registry reference: write <registry,KEY PATH,VALUE NAME> (each part at most " +
                               std::to_string(ReferencePartSize - 1) + " characters)");
    }

    // A part of the settings key Software\<company>\<title>.
    void KeyPart(const std::string& field, const std::string& text)
    {
        Text(field, text, MaxNameLength);
        if (text.find('\\') != std::string::npos)
            Problem(field, "holds a backslash, which would split the settings key Software\\<company>\\<title>");
    }

private:
    std::string FullPath(const std::string& path) const
    {
        return IsAbsolute(path) || Folder.empty() ? path : Folder + "\\" + path;
    }

    std::string Folder;
    std::vector<sManifestProblem>& Problems;
};

// Link areas are placed in the logo's pixels, from its top-left corner;
// one beyond the logo lies off the picture, perhaps off the dialog.
void WarnAboutAreaOffLogo(const std::string& field, const sManifestArea& area, const sManifestFile& logo,
                          std::vector<sManifestProblem>& warnings)
{
    if (area.Right <= logo.Width && area.Bottom <= logo.Height)
        return;
    std::string size = logo.Path.empty() ? "there is no logo" : "the logo is " + std::to_string(logo.Width) + " x " +
                                                                    std::to_string(logo.Height) + " pixels";
    warnings.push_back({field, "reaches to " + std::to_string(area.Right) + "," + std::to_string(area.Bottom) +
                                   ", but " + size +
                                   ": link areas are placed in the logo's pixels, from its top-left corner"});
}

void CheckSettings(const sManifest& manifest, cManifestChecker& checker, sLoadedManifest& loaded,
                   const std::vector<sManifestProblem>& problems, std::vector<sManifestProblem>& warnings)
{
    checker.ReadPicture("settings.logo", manifest.Logo, loaded.Logo);
    checker.Text("settings.caption", manifest.Caption, LinkBufferSize - 1);
    if (manifest.Areas.size() > LinkAreaCount)
        checker.Problem("settings.links", "holds " + std::to_string(manifest.Areas.size()) + " link areas; at most " +
                                              std::to_string(LinkAreaCount));
    for (size_t i = 0; i < manifest.Areas.size(); ++i) {
        const sManifestArea& area = manifest.Areas[i];
        std::string field = "settings.links[" + std::to_string(i) + "]";
        if (area.Link.empty() && !HasProblemFor(problems, field + ".link"))
            checker.Problem(field + ".link", "is required: an area without a link is not shown");
        checker.Link(field + ".link", area.Link, LinkBufferSize - 1);
        checker.Text(field + ".label", area.Label, LinkBufferSize - 1);
        if (area.Left < 0 || area.Top < 0 || area.Right < area.Left || area.Bottom < area.Top)
            checker.Problem(field, "the rectangle " + std::to_string(area.Left) + "," + std::to_string(area.Top) +
                                       "," + std::to_string(area.Right) + "," + std::to_string(area.Bottom) +
                                       " is negative or inverted");
        else if (!HasProblemFor(problems, "settings.logo"))
            WarnAboutAreaOffLogo(field, area, loaded.Logo, warnings);
    }
}

// The movie file's own checks: a name the screen saver can extract under,
// and a movie its player loads.
void CheckMovieFile(const std::string& field, const sManifestFile& file, cManifestChecker& checker,
                    std::vector<sManifestProblem>& warnings)
{
    std::string nameProblem = MovieFileNameProblem(file.Name.c_str());
    if (!nameProblem.empty())
        checker.FileProblem(field, file.Path, nameProblem);
    std::string lengthProblem = MovieNameLengthProblem(file.Name);
    if (!lengthProblem.empty())
        checker.FileProblem(field, file.Path, lengthProblem);
    sMovieCheck movie = CheckMovie(file.Bytes);
    if (!movie.Problem.empty())
        checker.FileProblem(field, file.Path, movie.Problem);
    if (!movie.Warning.empty())
        warnings.push_back({field, file.Path + ": " + movie.Warning});
}

void CheckMovies(const sManifest& manifest, cManifestChecker& checker, sLoadedManifest& loaded,
                 std::vector<sManifestProblem>& problems, std::vector<sManifestProblem>& warnings)
{
    if (manifest.Movies.empty() && !HasProblemFor(problems, "movies"))
        checker.Problem("movies", "the screen saver needs at least one movie");
    std::map<std::string, size_t> names;  // lower-case name -> first movie
    for (size_t i = 0; i < manifest.Movies.size(); ++i) {
        const sManifestMovie& movie = manifest.Movies[i];
        std::string field = "movies[" + std::to_string(i) + "]";
        sManifestFile file;
        if (movie.File.empty()) {
            if (!HasProblemFor(problems, field + ".file"))
                checker.Problem(field + ".file", "is required");
        } else if (checker.Read(field + ".file", movie.File, file)) {
            CheckMovieFile(field + ".file", file, checker, warnings);
        }
        if (!file.Name.empty()) {
            auto first = names.emplace(LowerCase(file.Name), i);
            if (!first.second)
                checker.FileProblem(field + ".file", movie.File,
                                    "has the name of movies[" + std::to_string(first.first->second) +
                                        "].file: the screen saver extracts both under one name");
        }
        loaded.Movies.push_back(file);
        if (movie.KeyAction != kaNone && movie.KeyCode == 0 && !HasProblemFor(problems, field + ".key"))
            checker.Problem(field + ".key", "a key action needs a key");
        if (movie.KeyAction == kaOpenLink && movie.Link.empty() && !HasProblemFor(problems, field + ".link"))
            checker.Problem(field + ".link", "the open-link key action needs a link");
        checker.Link(field + ".link", movie.Link, MovieLinkSize - 1);
    }
}

}  // namespace

std::string MovieNameLengthProblem(const std::string& name)
{
    if (name.size() <= MaxMovieNameLength)
        return std::string();
    return "the file name has " + std::to_string(name.size()) + " characters; at most " +
           std::to_string(MaxMovieNameLength) + ", so that its path in the temporary folder stays within the " +
           std::to_string(WindowsPathLimit) + " characters of a Windows path";
}

std::string OwnName(const std::string& path)
{
    size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

sLoadedManifest LoadManifestFiles(const sManifest& manifest, const std::string& folder,
                                  std::vector<sManifestProblem>& problems, std::vector<sManifestProblem>& warnings)
{
    sLoadedManifest loaded;
    loaded.Manifest = manifest;
    cManifestChecker checker(folder, problems);
    if (manifest.Title.empty() && !HasProblemFor(problems, "title"))
        checker.Problem("title", "is required");
    if (manifest.Company.empty() && !HasProblemFor(problems, "company"))
        checker.Problem("company", "is required: it names the settings key with the title");
    checker.KeyPart("title", manifest.Title);
    checker.KeyPart("company", manifest.Company);
    if (manifest.FlashVersion > PlayerMajorVersion)
        warnings.push_back({"flash_version", "asks for version " + std::to_string(manifest.FlashVersion) +
                                                 "; the screen saver's player reports version " +
                                                 std::to_string(PlayerMajorVersion) +
                                                 ", so every run would show only the version message"});
    checker.ReadPicture("preview", manifest.Preview, loaded.Preview);
    if (manifest.HasSettings)
        CheckSettings(manifest, checker, loaded, problems, warnings);
    CheckMovies(manifest, checker, loaded, problems, warnings);
    if (manifest.Movies.size() > PlayedMovieLimit)
        warnings.push_back({"movies", "holds " + std::to_string(manifest.Movies.size()) +
                                          " movies; the screen saver plays only the first " +
                                          std::to_string(PlayedMovieLimit)});
    return loaded;
}
