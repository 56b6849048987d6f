#pragma once
// Helpers for the package tests under Windows.
#include <string>

#include "support/runtime_error.h"

// The message of the runtime error that action throws; fails the test when
// it throws none.
template <typename Action>
std::string FailureOf(Action action)
{
    try {
        action();
    } catch (const cRuntimeError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no runtime error was thrown";
    return std::string();
}
