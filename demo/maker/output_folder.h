#pragma once
// The folder demo_maker writes into: made when missing; each file written
// whole or an error thrown.
#include <string>

class cOutputFolder {
public:
    // Throws std::runtime_error when the folder cannot be made.
    explicit cOutputFolder(const std::wstring& path);

    // Writes bytes as the file name in the folder and reports it on the
    // standard output. Throws std::runtime_error on failure.
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::wstring Path;
};
