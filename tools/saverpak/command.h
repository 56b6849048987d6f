#pragma once
// The commands of the package tool and the argument helpers they share.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "pak/pak_format.h"

using Arguments = std::vector<std::string>;

// The bare screen saver program, built beside the tool, that build puts
// packages behind unless told another.
constexpr const char* BareSaverName = "velmorantix.scr";

// A wrong command line: the message and the usage of the command are shown,
// and the tool ends with exit code 2.
class cUsageError : public std::runtime_error {
public:
    explicit cUsageError(const std::string& message) : std::runtime_error(message) {}
};

// The commands; each returns the exit code.
int RunCreate(const Arguments& arguments);
int RunList(const Arguments& arguments);
int RunGet(const Arguments& arguments);
int RunPut(const Arguments& arguments);
int RunInfo(const Arguments& arguments);
int RunPicture(const Arguments& arguments);
int RunBuild(const Arguments& arguments);
int RunUnpack(const Arguments& arguments);
int RunCheck(const Arguments& arguments);

// Fails with a usage error unless there are least to most arguments.
void ExpectArgumentCount(const Arguments& arguments, size_t least, size_t most);

// A type code of one to four ASCII characters ("MOV", "PSTR").
uint32_t ParseType(const std::string& text);

// The type code as its characters (unprintable ones as \xNN).
std::string TypeName(uint32_t type);

// A signed 32-bit decimal id; "new" gives NoId when allowNew is set.
int32_t ParseId(const std::string& text, bool allowNew);

// Eight comma-separated byte values.
std::vector<uint8_t> ParseScrambleSpec(const std::string& text);

// The text with its ASCII letters in lower case, for comparing names as
// Windows does, without regard to case.
std::string LowerCase(std::string text);

// Whole files through cFile; failures throw cRuntimeError.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const void* data, uint32_t size);
