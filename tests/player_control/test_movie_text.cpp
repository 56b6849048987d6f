#include <windows.h>

#include <gtest/gtest.h>

#include "player/control/movie_text.h"

TEST(MovieText, Version6AndLaterAreUtf8)
{
    for (int version : {6, 7, 8}) {
        EXPECT_EQ(WideText("gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC", MovieTextCoding(version)), L"gr\u00FC\u00DFe \u20AC");
        EXPECT_EQ(NarrowText(L"gr\u00FC\u00DFe \u20AC", MovieTextCoding(version)), "gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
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
        EXPECT_EQ(NarrowText(wide, MovieTextCoding(version)), ansi);
        EXPECT_EQ(WideText(ansi, MovieTextCoding(version)), wide);
    }
    EXPECT_NE(NarrowText(wide, MovieTextCoding(5)), NarrowText(wide, MovieTextCoding(6)));
}

TEST(MovieText, EmptyAndDamagedTexts)
{
    EXPECT_EQ(WideText("", MovieTextCoding(6)), L"");
    EXPECT_EQ(NarrowText(L"", MovieTextCoding(5)), "");
    // A broken UTF-8 sequence becomes a replacement character, the rest stays.
    EXPECT_EQ(WideText("a\xC3" "b", MovieTextCoding(6)), L"a\uFFFDb");
    EXPECT_EQ(NarrowText(L"\u00E9", eTextCoding::Utf8), "\xC3\xA9");
}

TEST(MovieText, OverlongTextsAreCut)
{
    std::string text(MaxConvertedTextLength + 10, 'x');
    EXPECT_EQ(WideText(text, MovieTextCoding(6)).size(), MaxConvertedTextLength);
    EXPECT_EQ(NarrowText(std::wstring(MaxConvertedTextLength + 1, L'y'), MovieTextCoding(6)).size(), MaxConvertedTextLength);
}
