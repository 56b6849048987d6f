#include "pak/pak_movie.h"

#include <windows.h>

#include <cstring>

#include "pak/plain_file_name.h"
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
    LoadExtendedRecord(Pak, PakTypes::Movie, Id, &Record, sizeof Record, &NextRule, sizeof NextRule);
    // A rule this program does not know, or a count of no seconds, keeps
    // the movie playing until it sends "quit".
    if (NextRule.Next > mnSeconds || (NextRule.Next == mnSeconds && NextRule.Seconds == 0))
        NextRule = {mnQuit, 0};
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
    if (NextRule.Next == mnQuit) {
        Id = StoreRecord(Pak, PakTypes::Movie, Id, &Record, sizeof Record);
        return;
    }
    uint8_t extended[sizeof Record + sizeof NextRule];
    memcpy(extended, &Record, sizeof Record);
    memcpy(extended + sizeof Record, &NextRule, sizeof NextRule);
    Id = StoreRecord(Pak, PakTypes::Movie, Id, extended, sizeof extended);
}

uint32_t RemoveFile(const char* path)
{
    return DeleteFileA(path) ? 0 : LastErrorCode();
}
