#pragma once
// Runs a program to its end and collects what it printed.
#include <windows.h>

#include <string>
#include <vector>

struct sProcessResult {
    DWORD ExitCode = 0;
    bool TimedOut = false;
    std::string Out;
    std::string Err;
};

// Runs commandLine (program path first) with the given working directory
// (empty: this process's), waiting at most timeoutMs; a program still
// running then is ended.
sProcessResult RunProgram(const std::string& commandLine, const std::string& workingDirectory = "",
                          DWORD timeoutMs = 60000);

// The path of a program built beside the running test program.
std::string ProgramBeside(const std::string& name);

// A command-line argument quoted for CommandLineToArgv rules.
std::string Quoted(const std::string& argument);

// Runs the program name built beside the test program with arguments, each
// quoted; the text-mode line ends of Windows in its output are made plain.
sProcessResult RunToolBeside(const std::string& name, const std::vector<std::string>& arguments);
