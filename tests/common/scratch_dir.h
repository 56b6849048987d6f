#pragma once
// A fresh folder in the Windows temporary directory for one test, removed
// with everything in it when the test ends.
#include <string>

class cScratchDir {
public:
    cScratchDir();
    ~cScratchDir();
    cScratchDir(const cScratchDir&) = delete;
    cScratchDir& operator=(const cScratchDir&) = delete;

    const std::string& Path() const { return Root; }
    std::string File(const std::string& name) const { return Root + "\\" + name; }

private:
    std::string Root;
};

// Writes bytes to a new file (replacing any), failing the test on error.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);
