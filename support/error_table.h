#pragma once
// The system's own error codes (bit 27 set) and their fixed messages.
// Everything here is plain data and text work: no Windows calls.
#include <cstdint>
#include <string>

struct sErrorTableEntry {
    uint32_t Code;
    const char* Message;
};

// Ended by an entry with code 0; searched from the start.
extern const sErrorTableEntry ErrorTable[];

constexpr uint32_t OwnErrorCodeBit = 0x08000000;

namespace ErrorCode {
constexpr uint32_t CreateFailed = 0x08000001;
constexpr uint32_t OpenFailed = 0x08000002;
constexpr uint32_t FormatInvalid = 0x0800000A;
constexpr uint32_t MissingOrCorrupt = 0x0800000B;
constexpr uint32_t OutOfMemory = 0x0800000E;
constexpr uint32_t Cancelled = 0x08000016;
constexpr uint32_t NoErrorInformation = 0x0800001C;
}  // namespace ErrorCode

inline bool IsOwnErrorCode(uint32_t code) { return (code & OwnErrorCodeBit) != 0; }

// The table's message for code, or null when the table lacks it.
const char* FindOwnErrorMessage(uint32_t code);

// "<unknown error: N>" with N the code as a signed decimal number.
std::string UnknownErrorText(uint32_t code);
