/*
 * Works out how much of an open file is left and raises the system's end-of-file error.
 */
#include "image/file_byte_reader.h"

#include "support/error_text.h"
#include "support/runtime_error.h"

uint64_t cFileByteReader::Remaining()
{
    // Seeking by 0 reports the position without moving it.
    uint32_t position = File.Seek(0, FILE_CURRENT);
    uint32_t size = File.Size();
    return position < size ? size - position : 0;
}

void cFileByteReader::FailEndOfFile()
{
    throw cRuntimeError(ErrorText(ERROR_HANDLE_EOF));
}
