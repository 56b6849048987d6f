// saverpak picture: decodes a picture of a package into a bitmap file.
#include "image/bmp_file.h"
#include "pak/pak_image.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/package_reader.h"

int RunPicture(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 3, 3);
    int32_t id = ParseId(arguments[1], false);
    std::unique_ptr<cPakFile> package = OpenPackage(arguments[0]);
    cPakFile& pak = *package;
    cImage image;
    cPakImage picture(pak, true, id);
    picture.LoadInto(image);
    std::string bytes = BmpFileBytes(image);
    WriteFileBytes(arguments[2], bytes.data(), static_cast<uint32_t>(bytes.size()));
    return 0;
}
