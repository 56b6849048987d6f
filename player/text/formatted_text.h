#pragma once
// The text of a text field with its formats: a row of characters (code
// points) cut into runs of one format each. Paragraphs end with '\r'.
// The text never grows past MaxFieldCharacters characters.
#include <cstddef>
#include <string>
#include <vector>

#include "player/text/character_format.h"

constexpr size_t MaxFieldCharacters = 1u << 18;

struct sTextRun {
    size_t Length = 0;  // characters
    sTextFormat Format;
};

class cFormattedText {
public:
    const std::u32string& Text() const { return Characters; }
    size_t Length() const { return Characters.size(); }
    const std::vector<sTextRun>& Runs() const { return TextRuns; }
    bool operator==(const cFormattedText& other) const;

    // Replaces characters [begin, end) with text in format; begin and end
    // are clamped to the text. Text past MaxFieldCharacters is cut.
    void Replace(size_t begin, size_t end, const std::u32string& text, const sTextFormat& format);
    void Clear() { Replace(0, Length(), std::u32string(), sTextFormat()); }
    // Adds text at the end in format (as far as MaxFieldCharacters allows).
    void Append(const std::u32string& text, const sTextFormat& format);
    // Sets paragraph attributes on the characters from begin to the end,
    // working from the last run back: cheap for the last paragraph.
    void SetTailFormat(size_t begin, const sTextFormat& format);
    // Sets what format sets on characters [begin, end); its paragraph
    // attributes go to the whole paragraphs the range touches.
    void SetFormat(size_t begin, size_t end, const sTextFormat& format);
    // The format shared by characters [begin, end): what they all have
    // alike. An empty range reads the character at begin (or the last one).
    sTextFormat FormatOver(size_t begin, size_t end) const;

    // The paragraph [begin, end) holding character index (end before its '\r').
    void ParagraphAround(size_t index, size_t& begin, size_t& end) const;

private:
    // Splits the run holding the boundary at offset so that a run starts there.
    void SplitAt(size_t offset);
    void MergeRuns();
    // Calls action on every run piece inside [begin, end) after splitting there.
    template <typename Action>
    void EachRunIn(size_t begin, size_t end, Action action);

    std::u32string Characters;
    std::vector<sTextRun> TextRuns;
};

// Texts to and from code points: UTF-8 in movies from version 6 on, bytes before.
std::u32string DecodeText(const std::string& text, bool utf8);
std::string EncodeText(const std::u32string& text, bool utf8);
