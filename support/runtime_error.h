#pragma once
// The one failure report of the file, package and picture code: an
// exception that carries its message text and nothing else.
#include <stdexcept>
#include <string>

class cRuntimeError : public std::runtime_error {
public:
    explicit cRuntimeError(const std::string& message) : std::runtime_error(message) {}
};
