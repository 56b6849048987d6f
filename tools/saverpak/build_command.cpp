// saverpak build: makes a screen saver (or a package file) from a manifest.
#include <windows.h>

#include <cstdio>

#include "pak/pak_file.h"
#include "support/error_text.h"
#include "support/path_names.h"
#include "support/runtime_error.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/package_builder.h"

namespace {


struct sBuildOptions {
    std::string Manifest;
    std::string Output;
    std::string Saver;
    eReport Report = eReport::Summary;
};

sBuildOptions ParseBuildOptions(const Arguments& arguments)
{
    sBuildOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (argument == "-o" && hasValue)
            options.Output = arguments[++i];
        else if (argument == "--saver" && hasValue)
            options.Saver = arguments[++i];
        else if (argument == "--quiet")
            options.Report = eReport::Quiet;
        else if (argument == "--verbose")
            options.Report = eReport::Verbose;
        else if (options.Manifest.empty() && argument[0] != '-')
            options.Manifest = argument;
        else
            throw cUsageError("unexpected argument '" + argument + "'");
    }
    if (options.Manifest.empty() || options.Output.empty())
        throw cUsageError("a manifest and -o OUT are needed");
    return options;
}

bool EndsWithPak(const std::string& path)
{
    return path.size() >= 4 && _stricmp(path.c_str() + path.size() - 4, ".pak") == 0;
}

// The program the package goes behind: --saver, none for a .pak output,
// else the bare screen saver beside the tool.
std::string HostProgram(const sBuildOptions& options)
{
    if (!options.Saver.empty())
        return options.Saver;
    if (EndsWithPak(options.Output))
        return std::string();
    char self[PathBufferSize] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    char folder[PathBufferSize];
    SplitPath(self, folder, sizeof folder, nullptr, 0);
    char bare[PathBufferSize];
    MakePath(bare, sizeof bare, folder, BareSaverName);
    if (GetFileAttributesA(bare) == INVALID_FILE_ATTRIBUTES)
        throw cRuntimeError(std::string("there is no ") + BareSaverName +
                            " beside the tool: give --saver SAVER.scr, or an output ending in .pak");
    return bare;
}

// A program that ends in a package of its own already would carry two.
void RefuseHostWithPackage(const std::string& host)
{
    try {
        cPakFile pak(host, true);
    } catch (const cNoPackageError&) {
        return;
    } catch (const cRuntimeError&) {
        throw cRuntimeError(host + " ends in a damaged package: give the bare screen saver (" + BareSaverName + ")");
    }
    throw cRuntimeError(host + " carries a package already: give the bare screen saver (" + BareSaverName +
                        "), or take this one apart with saverpak unpack");
}

sLoadedManifest LoadManifest(const std::string& path)
{
    std::vector<sManifestProblem> problems;
    std::vector<sManifestProblem> warnings;
    sManifest manifest;
    sLoadedManifest loaded;
    if (ParseManifest(ReadFileBytes(path), manifest, problems)) {
        char folder[PathBufferSize];
        SplitPath(path.c_str(), folder, sizeof folder, nullptr, 0);
        loaded = LoadManifestFiles(manifest, folder, problems, warnings);
    }
    for (const sManifestProblem& warning : warnings)
        fprintf(stderr, "saverpak build: warning: %s: %s: %s\n", path.c_str(), warning.Field.c_str(),
                warning.Message.c_str());
    for (const sManifestProblem& problem : problems)
        fprintf(stderr, "saverpak build: %s: %s: %s\n", path.c_str(), problem.Field.c_str(), problem.Message.c_str());
    if (!problems.empty())
        throw cRuntimeError(std::to_string(problems.size()) + " problem(s) in the manifest; nothing was written");
    return loaded;
}

// Writes the whole output under a temporary name, then puts it in place in
// one step; a failure leaves no partial output and any old one untouched.
void WriteOutput(const sLoadedManifest& loaded, const sBuildOptions& options, const std::string& host)
{
    std::string partial = options.Output + ".partial";
    try {
        if (host.empty()) {
            cPakFile::CreateEmpty(partial, nullptr);
        } else {
            if (!CopyFileA(host.c_str(), partial.c_str(), FALSE))
                throw cRuntimeError("cannot copy " + host + " to " + partial + ": " + LastErrorText());
            SetFileAttributesA(partial.c_str(), FILE_ATTRIBUTE_NORMAL);
            cPakFile::AppendEmpty(partial);
        }
        StoreManifest(loaded, partial, options.Report);
        if (!MoveFileExA(partial.c_str(), options.Output.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
            throw cRuntimeError(LastErrorText() + " " + options.Output);
    } catch (...) {
        DeleteFileA(partial.c_str());
        throw;
    }
}

}  // namespace

int RunBuild(const Arguments& arguments)
{
    sBuildOptions options = ParseBuildOptions(arguments);
    sLoadedManifest loaded = LoadManifest(options.Manifest);
    std::string host = HostProgram(options);
    if (!host.empty())
        RefuseHostWithPackage(host);
    WriteOutput(loaded, options, host);
    if (options.Report != eReport::Quiet)
        fprintf(stderr, "wrote %s\n", options.Output.c_str());
    return 0;
}
