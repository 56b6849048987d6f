#pragma once
// Names stored in a package become files: a movie's in the temporary
// directory when it plays, every movie's and picture's when a package is
// taken apart. Such a name must be a plain file name: no directory, drive
// or device, nothing Windows would change or refuse.
#include <string>

// An empty text when name is a plain file name; otherwise why it is not,
// as the end of a sentence about the name ("holds a directory or drive").
std::string PlainFileNameProblem(const char* name);

// A plain file name made of name for a file that cannot keep it: the
// characters a file name cannot hold become '_', trailing dots and blanks
// go, folders and drives are dropped, and a device name or nothing left
// becomes fallback.
std::string SafeFileName(const std::string& name, const std::string& fallback);

// The movie's sentence: empty when name is a plain file name.
std::string MovieFileNameProblem(const char* name);
