#pragma once
// The message of the runtime error that an action throws.
#include <gtest/gtest.h>

#include <string>

#include "support/runtime_error.h"

// Fails the test when action throws no cRuntimeError.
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
