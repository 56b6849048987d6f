#include "player/text/html_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "player/actions/value.h"

namespace {

// Tags nest at most this deep; deeper tags still read, but their formats
// stop stacking.
constexpr size_t MaxTagNesting = 256;
// "&" starts an entity only when its ";" follows within this many characters.
constexpr size_t MaxEntityLength = 12;

// One byte comes out for each character; anything outside ASCII becomes '?', so such a name
// matches none of the known tags or attributes.
std::string Lower(const std::u32string& text)
{
    std::string lower;
    for (char32_t c : text)
        lower += c < 0x80 ? static_cast<char>(tolower(static_cast<int>(c))) : '?';
    return lower;
}

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

struct sTag {
    std::string Name;  // lower case, without "/"
    bool Closing = false;
    std::vector<std::pair<std::string, std::u32string>> Attributes;  // names in lower case

    // The first of several attributes with the same name wins. The pointer leads into this tag and
    // holds only as long as the tag does; an attribute written without a value gives an empty
    // string, not null.
    const std::u32string* Attribute(const char* name) const
    {
        for (const auto& [key, value] : Attributes) {
            if (key == name)
                return &value;
        }
        return nullptr;
    }
};

// Reads the tag between "<" and ">" (both left out).
sTag ParseTag(const std::u32string& body)
{
    sTag tag;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < body.size() && IsSpace(body[i]))
            ++i;
    };
    skipSpace();
    if (i < body.size() && body[i] == U'/') {
        tag.Closing = true;
        ++i;
    }
    size_t start = i;
    while (i < body.size() && !IsSpace(body[i]) && body[i] != U'/')
        ++i;
    tag.Name = Lower(body.substr(start, i - start));
    // Each turn moves on: either a name was read, or the last branch steps over one character, so
    // the loop ends on any input. From size="12" color=#FF0000 it keeps size with 12 and color
    // with #FF0000.
    while (i < body.size()) {
        skipSpace();
        start = i;
        while (i < body.size() && !IsSpace(body[i]) && body[i] != U'=' && body[i] != U'/')
            ++i;
        std::string name = Lower(body.substr(start, i - start));
        skipSpace();
        std::u32string value;
        if (i < body.size() && body[i] == U'=') {
            ++i;
            skipSpace();
            if (i < body.size() && (body[i] == U'"' || body[i] == U'\'')) {
                char32_t quote = body[i++];
                start = i;
                while (i < body.size() && body[i] != quote)
                    ++i;
                value = body.substr(start, i - start);
                if (i < body.size())
                    ++i;
            } else {
                start = i;
                // Only white space ends a bare value, so href=a/b keeps its "/".
                while (i < body.size() && !IsSpace(body[i]))
                    ++i;
                value = body.substr(start, i - start);
            }
        }
        if (!name.empty())
            tag.Attributes.emplace_back(name, value);
        else if (i < body.size())
            ++i;  // a stray "/" or "="
    }
    return tag;
}

// The character an entity names (its text between "&" and ";"), or 0.
char32_t EntityCharacter(const std::u32string& name)
{
    std::string lower = Lower(name);
    if (lower == "lt")
        return U'<';
    if (lower == "gt")
        return U'>';
    if (lower == "amp")
        return U'&';
    if (lower == "quot")
        return U'"';
    if (lower == "apos")
        return U'\'';
    if (lower == "nbsp")
        return 0xA0;
    if (lower.size() > 1 && lower[0] == '#') {
        // #65 and #x41 both give 'A'. The digits must fill the rest of the name. Code 0, which
        // means no entity here, and codes past 0x10FFFF are refused; an overflowing number comes
        // back as the largest value and fails the same test.
        bool hex = lower[1] == 'x';
        const char* digits = lower.c_str() + (hex ? 2 : 1);
        char* end = nullptr;
        unsigned long code = strtoul(digits, &end, hex ? 16 : 10);
        if (end != digits && *end == '\0' && code > 0 && code <= 0x10FFFF)
            return static_cast<char32_t>(code);
    }
    return 0;
}

// Reads the number at the front and ignores what follows: "12px" gives 12, and text without a
// number gives 0.
double NumberOf(const std::u32string& text)
{
    return atof(Lower(text).c_str());
}

// A colour "#RRGGBB" (or without "#").
std::optional<uint32_t> ColorOf(const std::u32string& text)
{
    std::string lower = Lower(text);
    size_t start = !lower.empty() && lower[0] == '#' ? 1 : 0;
    char* end = nullptr;
    unsigned long color = strtoul(lower.c_str() + start, &end, 16);
    // Text that starts with no hex digit, such as "red", gives no colour, and the attribute stays
    // unset.
    if (end == lower.c_str() + start)
        return std::nullopt;
    return static_cast<uint32_t>(color & 0xFFFFFF);
}

class cHtmlReader {
public:
    cHtmlReader(const sTextFormat& base, const sHtmlOptions& options, cFormattedText& text)
        : Options(options), Text(text)
    {
        Formats.push_back(base);
        ParagraphAttributes = base.ParagraphPart();
    }

    void Read(const std::u32string& markup)
    {
        size_t i = 0;
        while (i < markup.size() && Text.Length() < MaxFieldCharacters) {
            char32_t c = markup[i];
            if (c == U'<') {
                size_t close = markup.find(U'>', i + 1);
                if (close == std::u32string::npos)
                    break;  // an unfinished tag ends the markup
                Tag(ParseTag(markup.substr(i + 1, close - i - 1)));
                i = close + 1;
            } else if (c == U'&') {
                size_t semicolon = markup.substr(i + 1, MaxEntityLength).find(U';');
                if (semicolon != std::u32string::npos)
                    semicolon += i + 1;
                char32_t named = semicolon != std::u32string::npos
                                     ? EntityCharacter(markup.substr(i + 1, semicolon - i - 1))
                                     : 0;
                Character(named != 0 ? named : c, false);
                i = named != 0 ? semicolon + 1 : i + 1;
            } else {
                Character(c, true);
                ++i;
            }
        }
        Flush();
        Text.SetTailFormat(ParagraphStart, ParagraphAttributes);
    }

private:
    void Character(char32_t c, bool fromMarkup)
    {
        if (fromMarkup && Options.CondenseWhite && IsSpace(c)) {
            // Movies of version 7 and below condense white space within the
            // text between two tags only.
            bool afterSpace = Pending.empty() ? Options.Version >= 8 && LastWasSpace()
                                              : IsSpace(Pending.back());
            if (afterSpace)
                return;
            c = U' ';
        } else if (fromMarkup && c == U'\n') {
            c = U'\r';
        }
        if (Text.Length() + Pending.size() < MaxFieldCharacters)
            Pending += c;
    }

    bool LastWasSpace() const
    {
        return Text.Length() == 0 || IsSpace(Text.Text().back());
    }

    // Adds the characters read so far in the current format. Movies of
    // version 7 and below leave out text of white space alone between tags.
    void Flush()
    {
        bool blank = std::all_of(Pending.begin(), Pending.end(), IsSpace);
        if (blank && Options.Version <= 7)
            Pending.clear();
        for (size_t start = 0; start < Pending.size();) {
            size_t end = std::min(Pending.find(U'\r', start), Pending.size());
            if (end > start)
                Text.Append(Pending.substr(start, end - start), Formats.back());
            if (end < Pending.size())
                EndTextParagraph();
            start = end + 1;
        }
        Pending.clear();
    }

    // A '\r' in the text ends the paragraph before it; the '\r' itself and
    // the paragraph after it take the layout of the tags open there, so a
    // "</p>" that broke no line still leaves its layout behind.
    void EndTextParagraph()
    {
        Text.SetTailFormat(ParagraphStart, ParagraphAttributes);
        Text.Append(U"\r", Formats.back());
        ParagraphStart = Text.Length();
        ParagraphAttributes = Formats.back().ParagraphPart();
    }

    // Ends the paragraph with '\r'; its attributes are those the tags gave it.
    void EndParagraph()
    {
        Flush();
        Text.Append(U"\r", Formats.back());
        Text.SetTailFormat(ParagraphStart, ParagraphAttributes);
        ParagraphStart = Text.Length();
    }

    void Push(const sTextFormat& change)
    {
        // Each entry is the whole format in force, not just the change, so closing a tag only has
        // to drop entries. With i inside b the top is bold and italic.
        sTextFormat format = Formats.back();
        format.Apply(change);
        if (Formats.size() < MaxTagNesting) {
            Formats.push_back(format);
            Open.push_back(CurrentTag);
        }
        // Applied even when the stack is full. A tag opened in mid-paragraph changes the whole
        // paragraph, the part already read included.
        ParagraphAttributes.Apply(change.ParagraphPart());
    }

    void Pop(const std::string& name)
    {
        // Closes the innermost open tag of that name and those inside it.
        for (size_t i = Open.size(); i > 0; --i) {
            // With i open inside b, closing b matches at i = 1: no names stay open and one format,
            // the base, is left. Closing i later finds nothing and changes nothing.
            if (Open[i - 1] == name) {
                Open.resize(i - 1);
                Formats.resize(i);
                return;
            }
        }
    }

    void Tag(const sTag& tag)
    {
        Flush();
        CurrentTag = tag.Name;
        const std::string& name = tag.Name;
        if (tag.Closing) {
            // Only a field of many lines breaks them at the end of a
            // paragraph or list item; a second "</p>" breaks nothing.
            bool ends = name == "li" || (name == "p" && ParagraphOpen);
            if (ends && Options.Multiline)
                EndParagraph();
            if (name == "p")
                ParagraphOpen = false;
            Pop(name);
            if (ParagraphStart == Text.Length())
                ParagraphAttributes = Formats.back().ParagraphPart();
            return;
        }
        sTextFormat change;
        if (name == "br" || name == "sbr") {
            // "<br>" breaks the lines of a field of many lines, "<sbr>" those of any field.
            if (Options.Multiline || name == "sbr")
                EndParagraph();
            return;
        }
        if (name == "li") {
            // A list item starts on a line of its own.
            bool lineStart = Text.Length() == 0 || Text.Text().back() == U'\r';
            if (Options.Multiline && !lineStart)
                EndParagraph();
            change.Bullet = true;
        } else if (name == "p") {
            ParagraphOpen = true;
            if (const std::u32string* align = tag.Attribute("align"))
                change.Align = AlignNamed(Lower(*align));
        } else if (name == "b") {
            change.Bold = true;
        } else if (name == "i") {
            change.Italic = true;
        } else if (name == "u") {
            change.Underline = true;
        } else if (name == "a") {
            if (const std::u32string* href = tag.Attribute("href"))
                change.Url = EncodeText(*href, true);
            if (const std::u32string* target = tag.Attribute("target"))
                change.Target = EncodeText(*target, true);
        } else if (name == "font") {
            FontChange(tag, change);
        } else if (name == "textformat") {
            LayoutChange(tag, change);
        } else {
            return;  // tags the player does not know leave the format alone
        }
        Push(change);
    }

    void FontChange(const sTag& tag, sTextFormat& change) const
    {
        if (const std::u32string* face = tag.Attribute("face"))
            change.Font = EncodeText(*face, true);
        if (const std::u32string* size = tag.Attribute("size")) {
            double value = NumberOf(*size);
            // The sign decides: inside size 12, "+2" gives 14 and "-3" gives 9, while "20" stands
            // for itself. Formats.back() is still the format around this tag, since Push comes
            // later. Fractions are rounded down.
            bool relative = !size->empty() && ((*size)[0] == U'+' || (*size)[0] == U'-');
            if (relative)
                value += Formats.back().Size.value_or(12);
            change.Size = std::floor(value);
        }
        if (const std::u32string* color = tag.Attribute("color"))
            change.Color = ColorOf(*color);
        if (const std::u32string* spacing = tag.Attribute("letterspacing"))
            change.LetterSpacing = NumberOf(*spacing);
        if (const std::u32string* kerning = tag.Attribute("kerning"))
            change.Kerning = NumberOf(*kerning) != 0;
    }

    static void LayoutChange(const sTag& tag, sTextFormat& change)
    {
        auto number = [&](const char* name, std::optional<double>& member) {
            if (const std::u32string* value = tag.Attribute(name))
                member = NumberOf(*value);
        };
        number("leftmargin", change.LeftMargin);
        number("rightmargin", change.RightMargin);
        number("indent", change.Indent);
        number("leading", change.Leading);
        number("blockindent", change.BlockIndent);
        if (const std::u32string* stops = tag.Attribute("tabstops")) {
            std::vector<double> list;
            std::string text = Lower(*stops);
            // Reads "10,20,,30" as 10, 20, 0 and 30; a comma at the end adds no stop. An empty
            // value gives an empty list, not an unset one.
            for (size_t start = 0; start < text.size() && list.size() < 1024;) {
                size_t comma = text.find(',', start);
                if (comma == std::string::npos)
                    comma = text.size();
                list.push_back(atof(text.substr(start, comma - start).c_str()));
                start = comma + 1;
            }
            change.TabStops = list;
        }
    }

    const sHtmlOptions& Options;
    cFormattedText& Text;
    std::vector<sTextFormat> Formats;  // the format of each open tag, the base first
    std::vector<std::string> Open;     // the names of the open tags
    std::string CurrentTag;
    std::u32string Pending;
    bool ParagraphOpen = false;  // a "<p>" is open
    size_t ParagraphStart = 0;
    sTextFormat ParagraphAttributes;  // of the paragraph being read
};

// Writing.

std::u32string Ascii(const std::string& text)
{
    return std::u32string(text.begin(), text.end());
}

std::string NumberText(double value)
{
    // The size check keeps the cast in range. 12.0 gives "12" and 12.5 gives "12.5"; values that
    // fail this test are written with six significant digits.
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::u32string Escaped(const std::u32string& text)
{
    std::u32string escaped;
    for (char32_t c : text) {
        switch (c) {
        case U'<':
            escaped += U"&lt;";
            break;
        case U'>':
            escaped += U"&gt;";
            break;
        case U'&':
            escaped += U"&amp;";
            break;
        case U'"':
            escaped += U"&quot;";
            break;
        case U'\'':
            escaped += U"&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::u32string Attribute(const char* name, const std::u32string& value)
{
    return U" " + Ascii(name) + U"=\"" + Escaped(value) + U"\"";
}

// The attributes of a FONT tag, by name, in the order they are written.
using tFontAttributes = std::vector<std::pair<const char*, std::u32string>>;

tFontAttributes FontAttributes(const sTextFormat& format)
{
    char colour[8];
    snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(format.Color.value_or(0) & 0xFFFFFF));
    return {{"FACE", DecodeText(format.Font.value_or(""), true)},
            {"SIZE", Ascii(NumberText(format.Size.value_or(12)))},
            {"COLOR", Ascii(colour)},
            {"LETTERSPACING", Ascii(NumberText(format.LetterSpacing.value_or(0)))},
            {"KERNING", format.Kerning.value_or(false) ? U"1" : U"0"}};
}

// The tags a run's characters stand inside, outermost first, as opening
// tags; their names close them. A FONT tag keeps the font it stands for.
struct sOpenTag {
    std::u32string Opening;
    std::u32string Name;
    tFontAttributes Font;
    bool operator==(const sOpenTag& other) const { return Opening == other.Opening; }
};

// The FONT tags a run stands inside, given those open: back to the open one
// of its font, or the open ones and, inside them, one that writes only what
// differs from the innermost (all of it where none is open).
std::vector<sOpenTag> FontTags(const std::vector<sOpenTag>& open, const sTextFormat& format)
{
    tFontAttributes font = FontAttributes(format);
    std::vector<sOpenTag> tags;
    for (const sOpenTag& tag : open) {
        if (tag.Font.empty())
            break;
        tags.push_back(tag);
        if (tag.Font == font)
            return tags;
    }
    std::u32string opening = U"<FONT";
    for (size_t i = 0; i < font.size(); ++i) {
        if (tags.empty() || tags.back().Font[i].second != font[i].second)
            opening += Attribute(font[i].first, font[i].second);
    }
    tags.push_back({opening + U">", U"FONT", font});
    return tags;
}

std::vector<sOpenTag> CharacterTags(const std::vector<sOpenTag>& open, const sTextFormat& format)
{
    std::vector<sOpenTag> tags = FontTags(open, format);
    if (!format.Url.value_or("").empty()) {
        tags.push_back({U"<A" + Attribute("HREF", DecodeText(*format.Url, true)) +
                            Attribute("TARGET", DecodeText(format.Target.value_or(""), true)) + U">",
                        U"A"});
    }
    if (format.Bold.value_or(false))
        tags.push_back({U"<B>", U"B"});
    if (format.Italic.value_or(false))
        tags.push_back({U"<I>", U"I"});
    if (format.Underline.value_or(false))
        tags.push_back({U"<U>", U"U"});
    return tags;
}

// Writes the paragraphs one after another, walking the runs once.
class cHtmlWriter {
public:
    explicit cHtmlWriter(const cFormattedText& text) : Text(text) {}

    std::u32string Write()
    {
        const std::u32string& characters = Text.Text();
        size_t start = 0;
        while (Html.size() < MaxHtmlLength) {
            size_t end = characters.find(U'\r', start);
            if (end == std::u32string::npos)
                end = characters.size();
            Paragraph(start, end);
            // A '\r' at the end ends the last paragraph and starts none.
            if (end + 1 >= characters.size())
                break;
            start = end + 1;
        }
        return Html;
    }

private:
    // Markup stops growing here, in the middle of a paragraph if need be.
    static constexpr size_t MaxHtmlLength = MaxTextLength;

    // The pieces of runs inside [begin, end), with their formats.
    struct sPiece {
        size_t Begin, End;
        const sTextFormat* Format;
    };

    std::vector<sPiece> PiecesIn(size_t begin, size_t end)
    {
        std::vector<sPiece> pieces;
        const std::vector<sTextRun>& runs = Text.Runs();
        // Runs wholly before begin are passed for good, so paragraphs must be asked for in rising
        // order.
        while (Run < runs.size() && RunStart + runs[Run].Length <= begin)
            RunStart += runs[Run++].Length;
        // The walk uses copies, because a run crossing end is needed again for the next paragraph.
        // With runs of 4 and 6, [2, 7) gives [2, 4) and [4, 7).
        size_t index = Run, start = RunStart;
        for (; index < runs.size() && start < end; start += runs[index++].Length) {
            size_t from = std::max(start, begin), to = std::min(start + runs[index].Length, end);
            if (from < to)
                pieces.push_back({from, to, &runs[index].Format});
        }
        return pieces;
    }

    void Paragraph(size_t begin, size_t end)
    {
        // The paragraph's attributes are those of its first character, or
        // of its end for an empty one.
        std::vector<sPiece> pieces = PiecesIn(begin, end);
        std::vector<sPiece> lead = pieces.empty() ? PiecesIn(begin, begin + 1) : pieces;
        sTextFormat format = lead.empty() ? Text.FormatOver(begin, begin) : *lead.front().Format;
        std::u32string layout = Layout(format);
        if (!layout.empty())
            Html += U"<TEXTFORMAT" + layout + U">";
        bool bullet = format.Bullet.value_or(false);
        if (bullet)
            Html += U"<LI>";
        else
            Html += U"<P ALIGN=\"" + Ascii(UpperAlign(format.Align.value_or(eTextAlign::Left))) + U"\">";
        std::vector<sOpenTag> open;
        for (const sPiece& piece : pieces) {
            if (Html.size() >= MaxHtmlLength)
                break;
            Enter(open, CharacterTags(open, *piece.Format));
            Html += Escaped(Text.Text().substr(piece.Begin, piece.End - piece.Begin));
            Html.resize(std::min(Html.size(), MaxHtmlLength));
        }
        if (pieces.empty())
            Enter(open, CharacterTags(open, format));
        Enter(open, {});
        Html += bullet ? U"</LI>" : U"</P>";
        if (!layout.empty())
            Html += U"</TEXTFORMAT>";
    }

    static std::u32string Layout(const sTextFormat& format)
    {
        std::u32string layout;
        auto number = [&](const char* name, const std::optional<double>& value) {
            // Zero is left out like an unset value; when nothing remains, layout is empty and
            // Paragraph writes no TEXTFORMAT.
            if (value.value_or(0) != 0)
                layout += Attribute(name, Ascii(NumberText(*value)));
        };
        number("LEFTMARGIN", format.LeftMargin);
        number("RIGHTMARGIN", format.RightMargin);
        number("INDENT", format.Indent);
        number("LEADING", format.Leading);
        number("BLOCKINDENT", format.BlockIndent);
        if (format.TabStops && !format.TabStops->empty()) {
            std::string stops;
            for (double stop : *format.TabStops)
                stops += (stops.empty() ? "" : ",") + NumberText(stop);
            layout += Attribute("TABSTOPS", Ascii(stops));
        }
        return layout;
    }

    static std::string UpperAlign(eTextAlign align)
    {
        std::string name = AlignName(align);
        for (char& c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        return name;
    }

    // Closes the open tags that tags does not share and opens the others.
    void Enter(std::vector<sOpenTag>& open, const std::vector<sOpenTag>& tags)
    {
        size_t shared = 0;
        while (shared < open.size() && shared < tags.size() && open[shared] == tags[shared])
            ++shared;
        while (open.size() > shared) {
            Html += U"</" + open.back().Name + U">";
            open.pop_back();
        }
        for (size_t i = shared; i < tags.size(); ++i) {
            Html += tags[i].Opening;
            open.push_back(tags[i]);
        }
    }

    const cFormattedText& Text;
    std::u32string Html;
    size_t Run = 0;  // the first run not wholly before the paragraph being written
    size_t RunStart = 0;
};

}  // namespace

void ReadHtml(const std::u32string& markup, const sTextFormat& base, const sHtmlOptions& options,
              cFormattedText& text)
{
    // The reader begins with ParagraphStart at 0 and takes an empty text as the start of a line,
    // so what was there must go first.
    text.Clear();
    cHtmlReader reader(base, options, text);
    reader.Read(markup);
}

std::u32string WriteHtml(const cFormattedText& text)
{
    return cHtmlWriter(text).Write();
}
