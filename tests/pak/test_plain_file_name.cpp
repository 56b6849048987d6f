#include <gtest/gtest.h>

#include <string>

#include "pak/plain_file_name.h"

TEST(PlainFileName, RefusesEveryNameThatIsNotAPlainFileAndMakesASafeOne)
{
    const struct {
        const char* name;
        const char* problem;  // "" for a plain name
        const char* safe;     // with the fallback "movie-1.swf"
    } cases[] = {
        {"intro.swf", "", "intro.swf"},
        {"Night Sky 2.swf", "", "Night Sky 2.swf"},
        {"a..b.swf", "", "a..b.swf"},
        {"..\\..\\planted.bat", "holds a directory or drive", "planted.bat"},
        {"C:\\Windows\\x.swf", "holds a directory or drive", "x.swf"},
        {"C:x.swf", "holds a directory or drive", "x.swf"},
        {"sub/movie.swf", "holds a directory or drive", "movie.swf"},
        {"\\\\server\\share\\", "holds a directory or drive", "movie-1.swf"},
        {"..", "names a folder, not a file", "movie-1.swf"},
        {" . ", "names a folder, not a file", "movie-1.swf"},
        {"movie.swf.", "ends in a dot or blank, which Windows drops", "movie.swf"},
        {"movie.swf ", "ends in a dot or blank, which Windows drops", "movie.swf"},
        {"CON", "is a reserved device name", "movie-1.swf"},
        {"nul.swf", "is a reserved device name", "movie-1.swf"},
        {"Com1.swf", "is a reserved device name", "movie-1.swf"},
        {"lpt9", "is a reserved device name", "movie-1.swf"},
        {"a?.swf", "holds characters that file names cannot hold", "a_.swf"},
        {"tab\tname", "holds characters that file names cannot hold", "tab_name"},
        {"bell\a.swf", "holds characters that file names cannot hold", "bell_.swf"},
        {"", "is empty", "movie-1.swf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainFileNameProblem(c.name), c.problem) << c.name;
        std::string safe = SafeFileName(c.name, "movie-1.swf");
        EXPECT_EQ(safe, c.safe) << c.name;
        EXPECT_EQ(PlainFileNameProblem(safe.c_str()), "") << c.name;
    }
}

TEST(PlainFileName, TheMovieSentenceNamesTheMovieFile)
{
    EXPECT_EQ(MovieFileNameProblem("intro.swf"), "");
    EXPECT_EQ(MovieFileNameProblem(""), "The movie has no file name.");
    EXPECT_EQ(MovieFileNameProblem("..\\x.swf"), "The movie file name \"..\\x.swf\" holds a directory or drive.");
}
