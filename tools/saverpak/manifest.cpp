#include "tools/saverpak/manifest.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <limits>

#include "tools/saverpak/key_names.h"

using nlohmann::json;

namespace {

struct sNamedValue {
    const char* Name;
    uint8_t Value;
};

// Windows virtual-key codes.
constexpr int64_t MinKeyCode = 1;
constexpr int64_t MaxKeyCode = 254;

const sNamedValue KeyActions[] = {{"none", kaNone}, {"interactive", kaInteractive}, {"open-link", kaOpenLink}};
const sNamedValue SoundOptions[] = {
    {"none", soNone}, {"sound", soSound}, {"sound-and-music", soSoundAndMusic}, {"three-way", soThreeWay}};

// Reads the fields of one JSON object, noting every problem with its path.
class cFieldReader {
public:
    cFieldReader(const json& object, std::string path, std::vector<sManifestProblem>& problems)
        : Object(object), Path(std::move(path)), Problems(problems)
    {
    }

    // Notes every field that is not one of known.
    void RefuseUnknown(std::initializer_list<const char*> known)
    {
        for (auto item = Object.begin(); item != Object.end(); ++item) {
            bool found = false;
            for (const char* name : known)
                found = found || item.key() == name;
            if (!found)
                Problem(item.key(), "unknown field (a typing mistake?)");
        }
    }

    void Text(const char* name, std::string& value)
    {
        if (const json* field = Field(name)) {
            if (field->is_string())
                value = field->get<std::string>();
            else
                Problem(name, "must be a text");
        }
    }

    template <typename Number>
    void Integer(const char* name, Number& value)
    {
        const json* field = Field(name);
        if (field == nullptr)
            return;
        if (!field->is_number_integer() || field->get<int64_t>() < std::numeric_limits<Number>::min() ||
            field->get<int64_t>() > int64_t{std::numeric_limits<Number>::max()})
            Problem(name, "must be a whole number in range");
        else
            value = static_cast<Number>(field->get<int64_t>());
    }

    template <size_t N>
    void Choice(const char* name, const sNamedValue (&choices)[N], uint8_t& value)
    {
        std::string text;
        if (Field(name) == nullptr)
            return;
        Text(name, text);
        for (const sNamedValue& choice : choices) {
            if (text == choice.Name) {
                value = choice.Value;
                return;
            }
        }
        std::string known;
        for (const sNamedValue& choice : choices)
            known += std::string(known.empty() ? "" : ", ") + choice.Name;
        Problem(name, "must be one of " + known);
    }

    void Key(const char* name, uint32_t& code)
    {
        const json* field = Field(name);
        if (field == nullptr)
            return;
        if (field->is_string()) {
            if (!KeyCodeFromName(field->get<std::string>(), code))
                Problem(name, "unknown key name \"" + field->get<std::string>() + "\"");
        } else if (!field->is_number_integer() || field->get<int64_t>() < MinKeyCode ||
                   field->get<int64_t>() > MaxKeyCode) {
            Problem(name, "must be a key name or a Windows virtual-key code from " + std::to_string(MinKeyCode) +
                              " to " + std::to_string(MaxKeyCode));
        } else {
            code = static_cast<uint32_t>(field->get<int64_t>());
        }
    }

    // "quit", "after-last-frame" or a whole number of seconds.
    void Next(const char* name, sManifestNext& next)
    {
        const json* field = Field(name);
        if (field == nullptr)
            return;
        next.Given = true;
        if (field->is_string() && field->get<std::string>() == "quit") {
            next.Rule = mnQuit;
        } else if (field->is_string() && field->get<std::string>() == "after-last-frame") {
            next.Rule = mnAfterLastFrame;
        } else if (field->is_number_integer() && field->get<int64_t>() >= 1 &&
                   field->get<int64_t>() <= MaxNextSeconds) {
            next.Rule = mnSeconds;
            next.Seconds = static_cast<uint32_t>(field->get<int64_t>());
        } else {
            Problem(name, "must be \"quit\", \"after-last-frame\" or a whole number of seconds from 1 to " +
                              std::to_string(MaxNextSeconds));
        }
    }

    // The array under name (empty when missing or not an array).
    json Array(const char* name)
    {
        const json* field = Field(name);
        if (field == nullptr)
            return json::array();
        if (!field->is_array()) {
            Problem(name, "must be a list");
            return json::array();
        }
        return *field;
    }

    const json* Field(const char* name) const
    {
        auto item = Object.find(name);
        return item == Object.end() ? nullptr : &*item;
    }

    std::string PathOf(const std::string& name) const { return Path.empty() ? name : Path + "." + name; }

    void Problem(const std::string& name, const std::string& message)
    {
        Problems.push_back({PathOf(name), message});
    }

private:
    const json& Object;
    std::string Path;
    std::vector<sManifestProblem>& Problems;
};

bool ExpectObject(const json& value, const std::string& path, std::vector<sManifestProblem>& problems)
{
    if (value.is_object())
        return true;
    problems.push_back({path, "must be an object"});
    return false;
}

void ReadSettings(cFieldReader& top, sManifest& manifest, std::vector<sManifestProblem>& problems)
{
    const json* settings = top.Field("settings");
    if (settings == nullptr || !ExpectObject(*settings, "settings", problems))
        return;
    manifest.HasSettings = true;
    cFieldReader reader(*settings, "settings", problems);
    reader.RefuseUnknown({"caption", "logo", "sound", "links"});
    reader.Text("caption", manifest.Caption);
    reader.Text("logo", manifest.Logo);
    reader.Choice("sound", SoundOptions, manifest.Sound);
    json links = reader.Array("links");
    for (size_t i = 0; i < links.size(); ++i) {
        std::string path = "settings.links[" + std::to_string(i) + "]";
        if (!ExpectObject(links[i], path, problems))
            continue;
        cFieldReader area(links[i], path, problems);
        area.RefuseUnknown({"link", "label", "left", "top", "right", "bottom"});
        sManifestArea value;
        area.Text("link", value.Link);
        area.Text("label", value.Label);
        area.Integer("left", value.Left);
        area.Integer("top", value.Top);
        area.Integer("right", value.Right);
        area.Integer("bottom", value.Bottom);
        manifest.Areas.push_back(value);
    }
}

void ReadMovies(cFieldReader& top, sManifest& manifest, std::vector<sManifestProblem>& problems)
{
    json movies = top.Array("movies");
    for (size_t i = 0; i < movies.size(); ++i) {
        std::string path = "movies[" + std::to_string(i) + "]";
        if (!ExpectObject(movies[i], path, problems))
            continue;
        cFieldReader reader(movies[i], path, problems);
        reader.RefuseUnknown({"file", "key_action", "key", "link", "next"});
        sManifestMovie movie;
        reader.Text("file", movie.File);
        reader.Choice("key_action", KeyActions, movie.KeyAction);
        reader.Key("key", movie.KeyCode);
        reader.Text("link", movie.Link);
        reader.Next("next", movie.Next);
        if (!movie.Next.Given)
            movie.Next = manifest.Next;
        manifest.Movies.push_back(movie);
    }
}

// "line L, column C" of the byte at position (counted from 1) in text.
std::string JsonErrorPlace(const std::string& text, size_t position)
{
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i + 1 < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// What the JSON reader found wrong, without its own error number and place.
std::string JsonErrorReason(const std::string& message)
{
    size_t reason = message.find(": ");
    return reason == std::string::npos ? message : message.substr(reason + 2);
}

template <size_t N>
const char* NameOf(const sNamedValue (&choices)[N], uint8_t value)
{
    for (const sNamedValue& choice : choices) {
        if (choice.Value == value)
            return choice.Name;
    }
    return "none";
}

}  // namespace

const char* KeyActionName(uint8_t action)
{
    return NameOf(KeyActions, action);
}

const char* SoundOptionName(uint8_t options)
{
    return NameOf(SoundOptions, options);
}

bool ParseManifest(const std::string& text, sManifest& manifest, std::vector<sManifestProblem>& problems)
{
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        problems.push_back({"(manifest)", "is not valid JSON: " + JsonErrorPlace(text, error.byte) + ": " +
                                              JsonErrorReason(error.what())});
        return false;
    }
    if (!ExpectObject(document, "(manifest)", problems))
        return false;
    cFieldReader top(document, "", problems);
    top.RefuseUnknown({"title", "company", "flash_version", "preview", "settings", "movies", "next"});
    top.Text("title", manifest.Title);
    top.Text("company", manifest.Company);
    top.Integer("flash_version", manifest.FlashVersion);
    top.Text("preview", manifest.Preview);
    top.Next("next", manifest.Next);
    ReadSettings(top, manifest, problems);
    ReadMovies(top, manifest, problems);
    return true;
}

bool HasProblemFor(const std::vector<sManifestProblem>& problems, const std::string& field)
{
    for (const sManifestProblem& problem : problems) {
        const std::string& name = problem.Field;
        if (name.compare(0, field.size(), field) == 0 &&
            (name.size() == field.size() || name[field.size()] == '.' || name[field.size()] == ' '))
            return true;
    }
    return false;
}

std::string NextRuleText(uint8_t rule, uint32_t seconds)
{
    switch (rule) {
    case mnAfterLastFrame:
        return "after-last-frame";
    case mnSeconds:
        return "after " + std::to_string(seconds) + " seconds";
    default:
        return "quit";
    }
}

std::string ManifestJson(const sManifest& manifest)
{
    json document = json::object();
    document["title"] = manifest.Title;
    document["company"] = manifest.Company;
    document["flash_version"] = manifest.FlashVersion;
    if (!manifest.Preview.empty())
        document["preview"] = manifest.Preview;
    if (manifest.HasSettings) {
        json settings = {{"caption", manifest.Caption}, {"sound", SoundOptionName(manifest.Sound)}};
        if (!manifest.Logo.empty())
            settings["logo"] = manifest.Logo;
        json links = json::array();
        for (const sManifestArea& area : manifest.Areas) {
            links.push_back({{"link", area.Link}, {"label", area.Label}, {"left", area.Left}, {"top", area.Top},
                             {"right", area.Right}, {"bottom", area.Bottom}});
        }
        settings["links"] = links;
        document["settings"] = settings;
    }
    json movies = json::array();
    for (const sManifestMovie& movie : manifest.Movies) {
        json entry = {{"file", movie.File}};
        if (movie.KeyAction != kaNone || movie.KeyCode != 0) {
            entry["key_action"] = KeyActionName(movie.KeyAction);
            std::string name = KeyName(movie.KeyCode);
            entry["key"] = name.empty() ? json(movie.KeyCode) : json(name);
        }
        if (!movie.Link.empty())
            entry["link"] = movie.Link;
        if (movie.Next.Rule == mnSeconds)
            entry["next"] = movie.Next.Seconds;
        else if (movie.Next.Rule != mnQuit)
            entry["next"] = NextRuleText(movie.Next.Rule, movie.Next.Seconds);
        movies.push_back(entry);
    }
    document["movies"] = movies;
    return document.dump(2) + "\n";
}
