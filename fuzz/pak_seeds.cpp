// Writes the small generated seed packages of the package fuzz target into
// the folder given on the command line.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/pak/memory_package.h"

namespace {

// The folder must already exist, since opening a stream creates no directories.
void Write(const std::string& folder, const std::string& name, const std::string& bytes)
{
    // Binary mode keeps Windows from turning a 0x0A byte of the package into two bytes.
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: pak_seeds FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    // The length 4 takes in the literal's closing zero, so this object holds "old" and a zero
    // byte.
    sTestObject dead{PakTypes::Text, 1, std::string("old", 4)};
    dead.Deleted = true;
    sTestObject hidden{PakTypes::MovieData, 1, "FWS\x05 movie"};
    hidden.Scrambled = true;
    const uint8_t chained[ScrambleSpecSize] = {6, 0, 29, 0x5A, 83, 0, 13, 0};
    const uint8_t rotated[ScrambleSpecSize] = {22, 3, 0, 0, 0, 0, 0, 0};

    Write(folder, "empty.pak", BuildPackageImage({}));
    // The deleted object and the live one after it share type and id 1, so a lookup meets both.
    // The 57 zero bytes need an explicit length, because a plain literal would end at its first
    // zero.
    Write(folder, "texts.pak",
          BuildPackageImage({{PakTypes::Saver, 0, std::string(57, '\0')}, dead, {PakTypes::Text, 1, "new"}}));
    Write(folder, "appended.pak", BuildPackageImage({{PakTypes::Movie, 1, std::string(29, '\0')}}, "MZhost"));
    // The same scrambled object goes into this package and the next, so the two differ in their
    // scramble spec and in the extra text here.
    Write(folder, "chained.pak", BuildPackageImage({hidden, {PakTypes::Text, 2, "t"}}, "", chained));
    Write(folder, "rotated.pak", BuildPackageImage({hidden}, "", rotated));
    return 0;
}
