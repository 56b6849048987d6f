/*
 * Edits a text held as one string of characters beside a list of formatted runs. Runs store
 * lengths only, so a position is found by adding lengths up, from the front or, for the tail, from
 * the back. Range edits cut the runs at the edges of the range, change the pieces and then join
 * equal neighbours again. Two free functions turn byte strings into such characters and back.
 */
#include "player/text/formatted_text.h"

#include <algorithm>

#include "player/actions/characters.h"
#include "player/actions/value.h"

bool cFormattedText::operator==(const cFormattedText& other) const
{
    return Characters == other.Characters &&
           std::equal(TextRuns.begin(), TextRuns.end(), other.TextRuns.begin(), other.TextRuns.end(),
                      [](const sTextRun& a, const sTextRun& b) { return a.Length == b.Length && a.Format == b.Format; });
}

void cFormattedText::SplitAt(size_t offset)
{
    size_t start = 0;
    for (size_t i = 0; i < TextRuns.size(); ++i) {
        size_t end = start + TextRuns[i].Length;
        // An offset on a run's edge or past the end needs no cut. With runs of 5 and 3, offset 7
        // leaves 5, 2 and 1.
        if (offset > start && offset < end) {
            sTextRun tail{end - offset, TextRuns[i].Format};
            TextRuns[i].Length = offset - start;
            TextRuns.insert(TextRuns.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return;
        }
        start = end;
    }
}

// Empty runs are dropped on the way, so equal runs on either side of one become neighbours and
// join.
void cFormattedText::MergeRuns()
{
    std::vector<sTextRun> merged;
    for (sTextRun& run : TextRuns) {
        if (run.Length == 0)
            continue;
        if (!merged.empty() && merged.back().Format == run.Format)
            merged.back().Length += run.Length;
        else
            merged.push_back(std::move(run));
    }
    TextRuns = std::move(merged);
}

template <typename Action>
void cFormattedText::EachRunIn(size_t begin, size_t end, Action action)
{
    // After both cuts no run crosses an edge of the range. The pieces stay cut, so callers end
    // with MergeRuns.
    SplitAt(begin);
    SplitAt(end);
    size_t start = 0;
    for (sTextRun& run : TextRuns) {
        if (start >= begin && start + run.Length <= end && run.Length > 0)
            action(run);
        start += run.Length;
    }
}

void cFormattedText::Replace(size_t begin, size_t end, const std::u32string& text, const sTextFormat& format)
{
    end = std::min(end, Length());
    begin = std::min(begin, end);
    // The characters about to go count as free room: a full text that loses 10 can take 10.
    // Length() stays within the limit, so the subtraction cannot wrap.
    size_t room = MaxFieldCharacters - (Length() - (end - begin));
    std::u32string inserted = text.substr(0, room);
    EachRunIn(begin, end, [](sTextRun& run) { run.Length = 0; });
    MergeRuns();
    // The new run goes where the removed characters were.
    size_t start = 0;
    size_t index = 0;
    // The merge above may have joined the runs around begin again, so the boundary is cut once
    // more before the new run goes in.
    SplitAt(begin);
    while (index < TextRuns.size() && start < begin)
        start += TextRuns[index++].Length;
    TextRuns.insert(TextRuns.begin() + static_cast<std::ptrdiff_t>(index), sTextRun{inserted.size(), format});
    Characters.replace(begin, end - begin, inserted);
    MergeRuns();
}

void cFormattedText::Append(const std::u32string& text, const sTextFormat& format)
{
    std::u32string added = text.substr(0, MaxFieldCharacters - Length());
    if (added.empty())
        return;
    Characters += added;
    if (!TextRuns.empty() && TextRuns.back().Format == format)
        TextRuns.back().Length += added.size();
    else
        TextRuns.push_back({added.size(), format});
}

void cFormattedText::SetTailFormat(size_t begin, const sTextFormat& format)
{
    // The walk back stops at the run holding begin. With runs of 5 and 4 and begin 7 it stops at
    // the second, whose start is 5, and that run is cut into 2 and 2.
    size_t start = Length();
    size_t index = TextRuns.size();
    while (index > 0 && start > begin) {
        --index;
        start -= TextRuns[index].Length;
    }
    if (start < begin && index < TextRuns.size()) {
        // The first run starts before begin: its tail becomes a run of its own.
        sTextRun tail{TextRuns[index].Length - (begin - start), TextRuns[index].Format};
        TextRuns[index].Length = begin - start;
        TextRuns.insert(TextRuns.begin() + static_cast<std::ptrdiff_t>(++index), tail);
    }
    // Nothing is merged here, so neighbours that become equal stay apart until the next MergeRuns.
    for (; index < TextRuns.size(); ++index)
        TextRuns[index].Format.Apply(format);
}

void cFormattedText::ParagraphAround(size_t index, size_t& begin, size_t& end) const
{
    index = std::min(index, Length());
    // Searching from index - 1 keeps a '\r' in the paragraph it ends: in "ab\rcd" index 2 gives
    // [0, 2) and index 3 gives [3, 5).
    size_t before = index == 0 ? std::u32string::npos : Characters.rfind(U'\r', index - 1);
    begin = before == std::u32string::npos ? 0 : before + 1;
    size_t after = Characters.find(U'\r', index);
    end = after == std::u32string::npos ? Length() : after;
}

void cFormattedText::SetFormat(size_t begin, size_t end, const sTextFormat& format)
{
    end = std::min(end, Length());
    begin = std::min(begin, end);
    sTextFormat paragraphPart = format.ParagraphPart();
    sTextFormat none;
    EachRunIn(begin, end, [&](sTextRun& run) { run.Format.Apply(format); });
    // Character attributes stay within the range; this wider pass runs only when the format sets a
    // paragraph attribute.
    if (paragraphPart != none) {
        size_t first = 0, last = 0, ignored = 0;
        ParagraphAround(begin, first, ignored);
        ParagraphAround(end, ignored, last);
        // The paragraph's '\r' belongs to it.
        last = std::min(last + 1, Length());
        EachRunIn(first, last, [&](sTextRun& run) { run.Format.Apply(paragraphPart); });
    }
    MergeRuns();
}

sTextFormat cFormattedText::FormatOver(size_t begin, size_t end) const
{
    if (TextRuns.empty())
        return sTextFormat();
    end = std::min(end, Length());
    begin = std::min(begin, end);
    if (begin == end) {
        begin = std::min(begin, Length() - 1);
        end = begin + 1;
    }
    bool first = true;
    sTextFormat shared;
    size_t start = 0;
    for (const sTextRun& run : TextRuns) {
        if (start < end && start + run.Length > begin) {
            // shared starts with nothing set, so intersecting it with the first run would leave
            // nothing; that run is copied instead.
            if (first)
                shared = run.Format;
            else
                shared.Intersect(run.Format);
            first = false;
        }
        start += run.Length;
    }
    return shared;
}

std::u32string DecodeText(const std::string& text, bool utf8)
{
    cCharacters characters(text, utf8);
    std::u32string decoded;
    size_t count = std::min(characters.Count(), MaxTextLength);
    decoded.reserve(count);
    for (size_t i = 0; i < count; ++i)
        decoded += static_cast<char32_t>(characters.CodeAt(i));
    return decoded;
}

std::string EncodeText(const std::u32string& text, bool utf8)
{
    std::string encoded;
    for (char32_t c : text)
        encoded += CharacterText(static_cast<uint32_t>(c), utf8);
    return encoded;
}
