#pragma once
// The commands of the package tool and the argument helpers they share.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "pak/pak_format.h"

using Arguments = std::vector<std::string>;

// A wrong command line: the message and the usage of the command are shown,
// and the tool ends with exit code 2.
class cUsageError : public std::runtime_error {
public:
    explicit cUsageError(const std::string& message) : std::runtime_error(message) {}
};

struct sCommand {
    const char* Name;
    const char* Usage;    // the arguments, after the command name
    const char* Summary;  // one line for the help text
    int (*Run)(const Arguments& arguments);
};

// The container commands: create, list, get, put.
extern const sCommand ContainerCommands[];
extern const size_t ContainerCommandCount;

// A type code of one to four ASCII characters ("MOV", "PSTR").
uint32_t ParseType(const std::string& text);

// The type code as its characters (unprintable ones as \xNN).
std::string TypeName(uint32_t type);

// A signed 32-bit decimal id; "new" gives NoId when allowNew is set.
int32_t ParseId(const std::string& text, bool allowNew);

// Eight comma-separated byte values.
std::vector<uint8_t> ParseScrambleSpec(const std::string& text);

// Whole files through cFile; failures throw cRuntimeError.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const void* data, uint32_t size);
