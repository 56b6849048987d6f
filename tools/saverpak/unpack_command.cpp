// saverpak unpack: writes the manifest and the files of a screen saver into
// a new folder, so that building that folder gives the same screen saver.
// Every file goes inside the folder under a plain file name; a failure
// removes what was written.
#include <windows.h>

#include <cstdio>

#include "pak/pak_file.h"
#include "support/runtime_error.h"
#include "tools/saverpak/command.h"
#include "tools/saverpak/package_reader.h"

namespace {

bool IsEmptyFolder(const std::string& folder)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool empty = true;
    do {
        std::string name = entry.cFileName;
        empty = empty && (name == "." || name == "..");
    } while (empty && FindNextFileA(search, &entry));
    FindClose(search);
    return empty;
}

// The files and folders written so far, removed again unless kept.
class cWrittenFiles {
public:
    explicit cWrittenFiles(std::string root) : Root(std::move(root)) {}
    ~cWrittenFiles()
    {
        if (Kept)
            return;
        for (auto file = Files.rbegin(); file != Files.rend(); ++file)
            DeleteFileA(file->c_str());
        for (auto folder = Folders.rbegin(); folder != Folders.rend(); ++folder)
            RemoveDirectoryA(folder->c_str());
    }
    cWrittenFiles(const cWrittenFiles&) = delete;
    cWrittenFiles& operator=(const cWrittenFiles&) = delete;

    void MakeFolder(const std::string& path)
    {
        if (CreateDirectoryA(path.c_str(), nullptr)) {
            Folders.push_back(path);
            return;
        }
        DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            throw cRuntimeError("cannot make the folder " + path);
    }

    // Writes a file at a path relative to the root, making its folders.
    void Write(const std::string& relativePath, const std::string& bytes)
    {
        for (size_t separator = relativePath.find('\\'); separator != std::string::npos;
             separator = relativePath.find('\\', separator + 1))
            MakeFolder(Root + "\\" + relativePath.substr(0, separator));
        std::string path = Root + "\\" + relativePath;
        Files.push_back(path);
        WriteFileBytes(path, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }

    void Keep() { Kept = true; }

private:
    std::string Root;
    std::vector<std::string> Files;
    std::vector<std::string> Folders;
    bool Kept = false;
};

}  // namespace

int RunUnpack(const Arguments& arguments)
{
    ExpectArgumentCount(arguments, 2, 3);
    bool force = arguments.size() == 3 && arguments[2] == "--force";
    if (arguments.size() == 3 && !force)
        throw cUsageError("unexpected argument '" + arguments[2] + "'");
    const std::string& folder = arguments[1];
    if (!force && !IsEmptyFolder(folder))
        throw cRuntimeError(folder + " exists and holds files: unpack into a new folder, or give --force");

    std::unique_ptr<cPakFile> pak = OpenPackage(arguments[0]);
    sUnpacked unpacked = UnpackPackage(*pak);
    cWrittenFiles written(folder);
    written.MakeFolder(folder);
    for (const sUnpackedFile& file : unpacked.Files)
        written.Write(file.Path, file.Bytes);
    written.Write(ManifestFileName, ManifestJson(unpacked.Manifest));
    written.Keep();
    for (const std::string& warning : unpacked.Warnings)
        fprintf(stderr, "saverpak unpack: warning: %s\n", warning.c_str());
    return 0;
}
