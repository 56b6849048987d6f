#include "pak/pak_movie.h"

#include <windows.h>

#include "pak/movie_file_name.h"
#include "pak/pak_record.h"
#include "pak/registry_reference.h"
#include "support/error_text.h"
#include "support/runtime_error.h"
#include "support/text_buffer.h"

cPakMovie::cPakMovie(cPakFile& pak, bool existing, int32_t id) : Pak(pak), Id(id)
{
    if (!existing) {
        Record.DataType = PakTypes::MovieData;
        Record.DataId = NoId;
        Save();
        return;
    }
    LoadRecord(Pak, PakTypes::Movie, Id, &Record, sizeof Record);
    Texts[FileNameText].Id = Record.FileName.Id;
    Texts[LinkText].Id = Record.Link.Id;
    LoadTexts(Pak, Texts, TextCount);
    // A key action needs a link that resolves; without one it is switched off.
    if (Record.KeyAction != kaNone) {
        const char* link = Texts[LinkText].Text;
        if (link == nullptr || !ResolveReference(link, link, Link, sizeof Link))
            Record.KeyAction = kaNone;
    }
}

cPakMovie::~cPakMovie()
{
    if (Extracted)
        RemoveFile(TempPath);
    FreeTexts(Texts, TextCount);
}

const char* cPakMovie::FileName() const
{
    return TextOf(Texts[FileNameText]);
}

void cPakMovie::Extract(const char* directory)
{
    if (Record.DataId == NoMovieData)
        return;
    std::string problem = MovieFileNameProblem(FileName());
    if (!problem.empty())
        throw cRuntimeError(problem);
    char path[PathBufferSize];
    if (!MakePath(path, sizeof path, directory, FileName()))
        throw cRuntimeError(std::string("The movie's path is too long: ") + directory + "\\" + FileName());
    CopyText(TempPath, path);

    cFile file;
    file.Create(TempPath, FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    try {
        Pak.CopyTo(Record.DataType, Record.DataId, file);
    } catch (...) {
        file.Close();
        throw;
    }
    Extracted = true;
    file.Close();
}

void cPakMovie::Save()
{
    Record.FileName = PakTextRef{Texts[FileNameText].Id, 0};
    Record.Link = PakTextRef{Texts[LinkText].Id, 0};
    Id = StoreRecord(Pak, PakTypes::Movie, Id, &Record, sizeof Record);
}

uint32_t RemoveFile(const char* path)
{
    return DeleteFileA(path) ? 0 : LastErrorCode();
}
