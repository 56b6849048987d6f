/*
 * Passes the package reader's requests on to an open cFile; ReadAt seeks first and so moves the
 * file's shared position.
 */
#include "pak/pak_file_source.h"

#include "support/error_text.h"
#include "support/runtime_error.h"

uint32_t cPakFileSource::Size()
{
    return File.Size();
}

void cPakFileSource::ReadAt(uint32_t position, void* buffer, uint32_t count)
{
    File.Seek(position);
    File.Read(buffer, count);
}

void cPakFileSource::FailEndOfFile()
{
    throw cRuntimeError(ErrorText(ERROR_HANDLE_EOF));
}
