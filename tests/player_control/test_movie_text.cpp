#include <windows.h>

#include <gtest/gtest.h>

#include "player/control/movie_text.h"

TEST(MovieText, Version6AndLaterAreUtf8)
{
    for (int version : {6, 7, 8}) {
        EXPECT_EQ(MovieTextToWide("gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", version), L"gr\u00FC\u00DFe \u20AC");
        EXPECT_EQ(WideToMovieText(L"gr\u00FC\u00DFe \u20AC", version), "gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
    }
}

TEST(MovieText, EarlierVersionsUseTheAnsiCodePage)
{
    const std::wstring wide = L"caf\u00E9";
    char ansi[16] = {};
    BOOL lossy = FALSE;
    int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi, sizeof ansi, nullptr, &lossy);
    ASSERT_GT(length, 0);
    if (lossy)
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no e with acute";
    for (int version : {1, 4, 5}) {
        EXPECT_EQ(WideToMovieText(wide, version), ansi);
        EXPECT_EQ(MovieTextToWide(ansi, version), wide);
    }
    EXPECT_NE(WideToMovieText(wide, 5), WideToMovieText(wide, 6));
}

TEST(MovieText, EmptyAndDamagedTexts)
{
    EXPECT_EQ(MovieTextToWide("", 6), L"");
    EXPECT_EQ(WideToMovieText(L"", 5), "");
    // A broken UTF-8 sequence becomes a replacement character, the rest stays.
    EXPECT_EQ(MovieTextToWide("a\xC3" "b", 6), L"a\uFFFDb");
    EXPECT_EQ(Utf8Text(L"\u00E9"), "\xC3\xA9");
}

TEST(MovieText, OverlongTextsAreCut)
{
    std::string text(MaxMovieTextLength + 10, 'x');
    EXPECT_EQ(MovieTextToWide(text, 6).size(), MaxMovieTextLength);
    EXPECT_EQ(WideToMovieText(std::wstring(MaxMovieTextLength + 1, L'y'), 6).size(), MaxMovieTextLength);
}
