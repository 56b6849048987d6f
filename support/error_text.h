#pragma once
// Error codes as text: the system's own codes from the error table, all
// others through the Windows system message table.
#include <cstdint>
#include <string>

std::string ErrorText(uint32_t code);

// GetLastError(), or the "no error information" code when that is 0.
uint32_t LastErrorCode();

// ErrorText(LastErrorCode()). Must be taken right after the failing call,
// before any other Windows call changes the thread's last-error value.
std::string LastErrorText();
