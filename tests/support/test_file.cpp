/*
 * Checks cFile and CopyBytes against real files in scratch folders, and once against a pipe.
 * Failures are compared by their text, which FailureOf gets from running the failing call. A read
 * or write that moves fewer bytes than asked counts as a failure, and CopyBytes relies on this to
 * stop. Files are closed before their contents are read back by path.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/error_text.h"
#include "support/file.h"
#include "tests/common/failure_of.h"
#include "tests/common/scratch_dir.h"

namespace {

// Makes test bytes whose sequence does not simply repeat every 256 bytes, so that data copied from
// the wrong place shows. The i / 251 part does this: byte 0 is 0, byte 256 is 1, and byte 8192,
// the start of a second copy piece, is 32.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

// Taken from ErrorText and not spelled out, since the wording follows the system's language.
const std::string EndOfFileText = ErrorText(ERROR_HANDLE_EOF);

}  // namespace

TEST(File, OpenOfAMissingFileNamesTheCauseAndThePath)
{
    cScratchDir dir;
    std::string path = dir.File("missing.pak");
    cFile file;
    EXPECT_EQ(FailureOf([&] { file.Open(path, GENERIC_READ, FILE_SHARE_READ); }),
              ErrorText(ERROR_FILE_NOT_FOUND) + " " + path);
    EXPECT_FALSE(file.IsOpen());
    file.Close();  // closing after a failed open does nothing
}

TEST(File, CreateInAMissingFolderNamesTheCauseAndThePath)
{
    cScratchDir dir;
    std::string path = dir.File("no-such-folder\\new.pak");
    cFile file;
    // Creating a file does not create its folder, so Windows reports a missing path here and not a
    // missing file.
    EXPECT_EQ(FailureOf([&] { file.Create(path, FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ); }),
              ErrorText(ERROR_PATH_NOT_FOUND) + " " + path);
    EXPECT_FALSE(file.IsOpen());
}

TEST(File, WritesReadsSeeksAndTruncates)
{
    cScratchDir dir;
    std::string path = dir.File("data.bin");
    std::string bytes = Pattern(1000);

    cFile file;
    file.Create(path, FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(file.Size(), 1000u);

    EXPECT_EQ(file.Seek(500), 500u);
    char piece[10];
    file.Read(piece, sizeof piece);
    EXPECT_EQ(std::string(piece, sizeof piece), bytes.substr(500, 10));

    file.Read(piece, 0);  // reading nothing succeeds and moves nothing
    // A move of 0 from the current position only reports it: 500 plus the 10 bytes read.
    EXPECT_EQ(file.Seek(0, FILE_CURRENT), 510u);

    file.Seek(300);
    // The file is cut at the current position, so the seek to 300 has to come first.
    file.SetEnd();
    EXPECT_EQ(file.Size(), 300u);
    file.Close();
    file.Close();  // the second close does nothing

    EXPECT_EQ(ReadWholeFile(path), bytes.substr(0, 300));
}

TEST(File, CreateEmptiesAnExistingFile)
{
    cScratchDir dir;
    std::string path = dir.File("old.bin");
    WriteWholeFile(path, "old contents");
    cFile file;
    file.Create(path.c_str(), FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    EXPECT_EQ(file.Size(), 0u);
    file.Close();
}

TEST(File, ReadingPastTheEndFailsWithTheEndOfFileText)
{
    cScratchDir dir;
    std::string path = dir.File("short.bin");
    WriteWholeFile(path, "0123456789");

    cFile file;
    file.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    file.Seek(6);
    char buffer[10];
    // Only four bytes are left after position 6, so a read of 10 comes up short and fails as a
    // whole.
    EXPECT_EQ(FailureOf([&] { file.Read(buffer, 10); }), EndOfFileText);

    // Seeking beyond the end succeeds; the read after it fails.
    EXPECT_EQ(file.Seek(100), 100u);
    EXPECT_EQ(FailureOf([&] { file.Read(buffer, 1); }), EndOfFileText);
    file.Close();
}

TEST(File, WritingToAFileOpenForReadingFails)
{
    cScratchDir dir;
    std::string path = dir.File("read-only.bin");
    WriteWholeFile(path, "abc");
    cFile file;
    file.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(FailureOf([&] { file.Write("x", 1); }), ErrorText(ERROR_ACCESS_DENIED));
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), "abc");
}

TEST(File, AShortWriteIsAFailure)
{
    // A non-blocking pipe whose buffer is nearly full takes only part of a
    // large write and reports success for that part.
    const char* name = "\\\\.\\pipe\\vmx-short-write-test";
    // The server end must exist before the client can open the name. Nothing ever reads from it,
    // so its small buffer stays full.
    HANDLE server = CreateNamedPipeA(name, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    cFile client;
    client.Open(name, GENERIC_WRITE, 0);
    // Without PIPE_NOWAIT the write would wait forever for a reader.
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    ASSERT_TRUE(SetNamedPipeHandleState(client.NativeHandle(), &mode, nullptr, nullptr));

    std::string big(1 << 20, 'x');
    // Windows reports success for the part it took and so gives no error code. The short count is
    // reported as a full disk.
    EXPECT_EQ(FailureOf([&] { client.Write(big.data(), static_cast<uint32_t>(big.size())); }),
              ErrorText(ERROR_DISK_FULL));
    client.Close();
    CloseHandle(server);
}

TEST(CopyBytes, CopiesFromPositionToPosition)
{
    cScratchDir dir;
    std::string bytes = Pattern(30000);
    WriteWholeFile(dir.File("source.bin"), bytes);

    // Covers no data, less than one piece, exactly one piece, and several: 20000 is 8192 + 8192 +
    // 3616.
    for (uint32_t count : {0u, 100u, 8192u, 20000u}) {
        cFile source, destination;
        source.Open(dir.File("source.bin"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
        destination.Create(dir.File("copy.bin"), FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
        // Moves the destination to 4, and the seek below moves the source to 7, so a copy that
        // started at either file's beginning would show.
        destination.Write("head", 4);
        source.Seek(7);
        CopyBytes(source, destination, count);
        EXPECT_EQ(source.Seek(0, FILE_CURRENT), 7 + count);
        source.Close();
        destination.Close();
        EXPECT_EQ(ReadWholeFile(dir.File("copy.bin")), "head" + bytes.substr(7, count)) << count;
    }
}

TEST(CopyBytes, MovesDataInPiecesOf8192AndStopsAtTheFirstFailure)
{
    cScratchDir dir;
    std::string bytes = Pattern(17000);
    WriteWholeFile(dir.File("source.bin"), bytes);

    cFile source, destination;
    source.Open(dir.File("source.bin"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    destination.Create(dir.File("copy.bin"), FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    // 20000 bytes asked, 17000 there: two full pieces arrive, the third read fails.
    EXPECT_EQ(FailureOf([&] { CopyBytes(source, destination, 20000); }), EndOfFileText);
    source.Close();
    destination.Close();
    // After two pieces 616 bytes are left but 3616 are asked for. That read fails before its piece
    // is written, so the copy ends at 16384.
    EXPECT_EQ(ReadWholeFile(dir.File("copy.bin")), bytes.substr(0, 16384));
}
