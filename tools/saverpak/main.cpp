// saverpak: makes, inspects and takes apart the content packages of
// screen savers.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/saverpak/command.h"

namespace {

struct sCommand {
    const char* Name;
    const char* Usage;    // the arguments, after the command name
    const char* Summary;  // one line for the help text
    int (*Run)(const Arguments& arguments);
};

const sCommand Commands[] = {
    {"build", "MANIFEST.json -o OUT.scr [--saver SAVER.scr] [--quiet|--verbose]",
     "make a screen saver from a manifest, behind SAVER.scr, or without --saver behind the bare\n"
     "      velmorantix.scr in this tool's own folder (OUT ending in .pak: a package file of its own);\n"
     "      --verbose lists every object stored, --quiet nothing",
     RunBuild},
    {"unpack", "SAVER.scr DIR [--force]",
     "write the manifest and every movie and picture of a screen saver into the new folder DIR\n"
     "      (--force: into an existing folder that holds files)",
     RunUnpack},
    {"check", "SAVER.scr", "open a screen saver's package as the screen saver does and report every problem",
     RunCheck},
    {"info", "PKG", "show the saver and settings-dialog descriptions, the movies and the pictures of a package",
     RunInfo},
    {"picture", "PKG ID OUT.bmp", "decode picture ID of a package into a Windows bitmap file", RunPicture},
    {"create", "PKG [--scramble B0,B1,...,B7]", "make an empty package file", RunCreate},
    {"list", "PKG", "show the header and every directory entry of a package", RunList},
    {"get", "PKG TYPE ID OUT", "write an object's bytes (unscrambled) to the file OUT", RunGet},
    {"put", "PKG TYPE ID|new FILE [--scramble]", "store a file's bytes as an object; prints its id", RunPut},
};

void PrintHelp(FILE* out)
{
    fprintf(out, "usage: saverpak COMMAND ARGUMENTS...\n\ncommands:\n");
    for (const sCommand& command : Commands) {
        fprintf(out, "  saverpak %s %s\n      %s\n", command.Name, command.Usage, command.Summary);
    }
    fprintf(out,
            "\nTYPE is an object type of one to four characters (SAVR, SVMX, MOV, FLPR, IIMG, IMG, PSTR).\n"
            "Exit code 0 on success, 1 when the work failed, 2 for a wrong command line.\n");
}

const sCommand* FindCommand(const char* name)
{
    for (const sCommand& command : Commands) {
        if (strcmp(command.Name, name) == 0)
            return &command;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "help") == 0) {
        PrintHelp(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const sCommand* command = FindCommand(argv[1]);
    if (command == nullptr) {
        fprintf(stderr, "saverpak: unknown command '%s' (see saverpak --help)\n", argv[1]);
        return 2;
    }
    Arguments arguments(argv + 2, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--help") {
        printf("usage: saverpak %s %s\n    %s\n", command->Name, command->Usage, command->Summary);
        return 0;
    }
    try {
        return command->Run(arguments);
    } catch (const cUsageError& error) {
        fprintf(stderr, "saverpak %s: %s\nusage: saverpak %s %s\n", command->Name, error.what(), command->Name,
                command->Usage);
        return 2;
    } catch (const std::exception& error) {
        fprintf(stderr, "saverpak %s: %s\n", command->Name, error.what());
        return 1;
    }
}
