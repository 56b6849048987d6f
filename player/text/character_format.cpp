#include "player/text/character_format.h"

#include <cctype>
#include <cmath>

#include "player/swf/swf_movie.h"

namespace {

// Calls action with the matching members of two formats, one by one.
template <typename Action>
void EachMember(sTextFormat& a, const sTextFormat& b, Action action)
{
    action(a.Font, b.Font);
    action(a.Size, b.Size);
    action(a.Color, b.Color);
    action(a.Bold, b.Bold);
    action(a.Italic, b.Italic);
    action(a.Underline, b.Underline);
    action(a.Url, b.Url);
    action(a.Target, b.Target);
    action(a.Align, b.Align);
    action(a.LeftMargin, b.LeftMargin);
    action(a.RightMargin, b.RightMargin);
    action(a.Indent, b.Indent);
    action(a.Leading, b.Leading);
    action(a.BlockIndent, b.BlockIndent);
    action(a.Bullet, b.Bullet);
    action(a.TabStops, b.TabStops);
    action(a.LetterSpacing, b.LetterSpacing);
    action(a.Kerning, b.Kerning);
    action(a.Display, b.Display);
}

const char* const AlignNames[] = {"left", "right", "center", "justify"};

}  // namespace

bool sTextFormat::operator==(const sTextFormat& other) const
{
    bool same = true;
    sTextFormat copy = *this;
    EachMember(copy, other, [&](auto& a, const auto& b) { same = same && a == b; });
    return same;
}

void sTextFormat::Apply(const sTextFormat& other)
{
    EachMember(*this, other, [](auto& a, const auto& b) {
        if (b)
            a = b;
    });
}

void sTextFormat::Intersect(const sTextFormat& other)
{
    EachMember(*this, other, [](auto& a, const auto& b) {
        if (a != b)
            a.reset();
    });
}

sTextFormat sTextFormat::ParagraphPart() const
{
    sTextFormat part;
    part.Align = Align;
    part.LeftMargin = LeftMargin;
    part.RightMargin = RightMargin;
    part.Indent = Indent;
    part.Leading = Leading;
    part.BlockIndent = BlockIndent;
    part.Bullet = Bullet;
    part.TabStops = TabStops;
    return part;
}

sTextFormat DefaultTextFormat()
{
    sTextFormat format;
    format.Font = "Times New Roman";
    format.Size = 12;
    format.Color = 0;
    format.Bold = false;
    format.Italic = false;
    format.Underline = false;
    format.Url = "";
    format.Target = "";
    format.Align = eTextAlign::Left;
    format.LeftMargin = 0;
    format.RightMargin = 0;
    format.Indent = 0;
    format.Leading = 0;
    format.BlockIndent = 0;
    format.Bullet = false;
    format.TabStops = std::vector<double>();
    format.LetterSpacing = 0;
    format.Kerning = false;
    format.Display = "block";
    return format;
}

sTextFormat DefinitionTextFormat(const sEditTextDefinition& definition, const std::string& fontName, bool bold,
                                 bool italic)
{
    sTextFormat format = DefaultTextFormat();
    if (!fontName.empty())
        format.Font = fontName;
    format.Bold = bold;
    format.Italic = italic;
    if (definition.HasFont)
        format.Size = definition.FontHeight / TwipsPerPixel;
    if (definition.HasTextColor)
        format.Color = definition.TextColor & 0xFFFFFF;
    if (definition.HasLayout) {
        // The markup of an HTML field gives its paragraphs their alignment.
        if (!definition.Html)
            format.Align = definition.Align;
        // Whole pixels, cut toward zero.
        format.LeftMargin = std::trunc(definition.LeftMargin / TwipsPerPixel);
        format.RightMargin = std::trunc(definition.RightMargin / TwipsPerPixel);
        format.Indent = std::trunc(definition.Indent / TwipsPerPixel);
        format.Leading = std::trunc(definition.Leading / TwipsPerPixel);
    }
    return format;
}

const char* AlignName(eTextAlign align)
{
    return AlignNames[static_cast<int>(align) & 3];
}

std::optional<eTextAlign> AlignNamed(const std::string& name)
{
    for (int align = 0; align < 4; ++align) {
        const char* candidate = AlignNames[align];
        size_t i = 0;
        while (candidate[i] != '\0' && i < name.size() &&
               tolower(static_cast<unsigned char>(name[i])) == candidate[i])
            ++i;
        if (candidate[i] == '\0' && i == name.size())
            return static_cast<eTextAlign>(align);
    }
    return std::nullopt;
}
