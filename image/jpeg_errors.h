#pragma once
// libjpeg's standard error manager with its exit routine replaced by a
// jump back to the decoder, and its messages dropped. Before the jump
// point is set the decoder holds nothing that needs a destructor.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// The error manager and the resume point live together, so that the exit
// routine finds the resume point from the library's error pointer.
struct sJpegErrors {
    jpeg_error_mgr Standard;
    jmp_buf ResumePoint;
};

inline void AbandonJpegDecoding(j_common_ptr info)
{
    longjmp(reinterpret_cast<sJpegErrors*>(info->err)->ResumePoint, 1);
}

inline void DropJpegMessage(j_common_ptr, int)
{
}

// Makes errors the library's error manager; the caller then sets the
// resume point with setjmp(errors.ResumePoint).
inline void UseJpegErrors(jpeg_decompress_struct& info, sJpegErrors& errors)
{
    info.err = jpeg_std_error(&errors.Standard);
    errors.Standard.error_exit = AbandonJpegDecoding;
    errors.Standard.emit_message = DropJpegMessage;
}
