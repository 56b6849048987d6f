#include "demo/maker/manifest.h"

#include <nlohmann/json.hpp>

#include "demo/maker/pictures.h"

using json = nlohmann::ordered_json;

std::string DemoManifest(const std::string& preview, const std::string& logo,
                         const std::vector<sManifestMovie>& movies)
{
    json links = json::array();
    for (const sLinkArea& area : LogoLinks) {
        links.push_back({{"link", area.Link},
                         {"label", area.Label},
                         {"left", area.Left},
                         {"top", area.Top},
                         {"right", area.Right},
                         {"bottom", area.Bottom}});
    }
    json list = json::array();
    for (const sManifestMovie& movie : movies) {
        json entry = {{"file", movie.File}};
        if (movie.Interactive) {
            entry["key_action"] = "interactive";
            entry["key"] = "space";
        }
        list.push_back(entry);
    }
    json manifest = {
        {"title", "Velmorantix Demo"},
        {"company", "Velmorantix"},
        {"flash_version", 7},
        {"preview", preview},
        {"settings",
         {{"caption", "Velmorantix Demo Settings"}, {"logo", logo}, {"sound", "three-way"}, {"links", links}}},
        {"movies", list},
    };
    return manifest.dump(2) + "\n";
}
