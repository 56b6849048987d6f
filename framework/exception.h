#pragma once
// The error of the window framework and of the controls it hosts (a window
// or control that cannot be made, for example). Callers tell it apart from
// the system's own runtime errors.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};
