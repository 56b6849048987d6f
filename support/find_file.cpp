/*
 * Walks directory entries with the Win32 find calls and stops only at those FindEntryMatches
 * accepts. FindFirst begins a search and stores its mask, FindNext continues it, and both publish
 * a hit through TakeIfMatching, which fills the public fields. The look-ups at the end run a
 * single search each and leave closing it to the destructor.
 */
#include "support/find_file.h"

#include "support/find_match.h"
#include "support/text_buffer.h"

namespace {

// Read-only, system, archive, normal and compressed files.
constexpr uint32_t FileAttributeMask = 0x8A5;

}  // namespace

bool cFindFile::FindFirst(uint32_t attributeMask, const char* pattern)
{
    // Ends a search still running, since its handle is overwritten below.
    Close();
    AttributeMask = attributeMask;
    SearchHandle = FindFirstFileA(pattern, &FindData);
    if (SearchHandle == INVALID_HANDLE_VALUE)
        return false;
    // The first record may be one to skip, such as "." for a "*" pattern, so the search goes on
    // from there.
    return TakeIfMatching() || FindNext();
}

bool cFindFile::FindNext()
{
    if (SearchHandle == INVALID_HANDLE_VALUE)
        return false;
    while (FindNextFileA(SearchHandle, &FindData)) {
        if (TakeIfMatching())
            return true;
    }
    return false;
}

void cFindFile::Close()
{
    if (SearchHandle != INVALID_HANDLE_VALUE) {
        FindClose(SearchHandle);
        SearchHandle = INVALID_HANDLE_VALUE;
    }
}

bool cFindFile::TakeIfMatching()
{
    // A rejected record leaves the fields as they were, so they still describe the last hit after
    // FindNext returns false.
    if (!FindEntryMatches(AttributeMask, FindData.cFileName, FindData.dwFileAttributes))
        return false;
    CopyText(Name, FindData.cFileName);
    CopyText(ShortName, FindData.cAlternateFileName);
    Attributes = FindData.dwFileAttributes;
    SizeLow = FindData.nFileSizeLow;
    SizeHigh = FindData.nFileSizeHigh;
    CreationTime = FindData.ftCreationTime;
    LastAccessTime = FindData.ftLastAccessTime;
    LastWriteTime = FindData.ftLastWriteTime;
    return true;
}

bool IsExistingDirectory(const char* path)
{
    cFindFile search;
    return search.FindFirst(AttributeDirectory, path);
}

bool GetLongFileName(char* out, size_t outSize, const char* path)
{
    cFindFile search;
    bool found = search.FindFirst(FileAttributeMask, path);
    CopyText(out, outSize, found ? search.Name : path);
    return found;
}
