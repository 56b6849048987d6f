#include "saver/saver_messages.h"

const char NoPackageText[] = "This screen saver carries no package; build one with saverpak build";

namespace {

// The reason without its closing stops; empty when there is none.
std::string ReasonText(const char* reason)
{
    return reason != nullptr ? WithoutClosingStops(reason) : std::string();
}

}  // namespace

std::string WithoutClosingStops(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t\r\n.");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string RequirementText(uint32_t required, const std::string& address)
{
    return "This screensaver requires Macromedia(tm) Flash Player version " + std::to_string(required) +
           " or better. Download the Flash Player from " + address;
}

std::string VersionMessage(uint32_t required, uint32_t detected, const std::string& address)
{
    return RequirementText(required, address) + ". Version detected=" + std::to_string(detected) + ". ";
}

std::string PlayerFailureMessage(const char* reason, uint32_t required, const std::string& address)
{
    std::string text = ReasonText(reason);
    return (text.empty() ? text : text + ". ") + RequirementText(required, address) + ".";
}

std::string UnpackFailureMessage(const char* reason)
{
    std::string text = ReasonText(reason);
    return "The movie cannot be unpacked" + (text.empty() ? text : ": " + text) + ".";
}

std::string StartupFailureMessage(bool noPackage, const char* reason)
{
    if (noPackage)
        return NoPackageText;
    std::string text = ReasonText(reason);
    return "Error initializing screensaver." + (text.empty() ? text : " " + text + ".");
}
