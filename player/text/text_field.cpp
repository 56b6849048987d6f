#include "player/text/text_field.h"

#include <algorithm>
#include <tuple>

#include "player/actions/characters.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/text/html_text.h"
#include "player/timeline/movie_clip.h"
#include "player/timeline/movie_definition.h"

namespace {

// Line ends of scripts ('\n') as the paragraph ends of text fields ('\r'):
// "\r\n" makes two.
std::u32string WithParagraphEnds(std::u32string text)
{
    std::replace(text.begin(), text.end(), U'\n', U'\r');
    return text;
}

// The clip owning a variable path ("name", "clip.name", "/clip:name") and the name in it.
cMovieClip* VariableOwner(cMovieClip& from, const std::string& path, int version, std::string& name)
{
    size_t split = path.rfind(':');
    if (split == std::string::npos)
        split = path.rfind('.');
    if (split == std::string::npos) {
        name = path;
        return &from;
    }
    name = path.substr(split + 1);
    return FindClipByPath(from, path.substr(0, split), version);
}

// A field that sizes itself keeps the side its text is aligned to.
eAutoSize AutoSizeOfAlign(eTextAlign align)
{
    switch (align) {
    case eTextAlign::Right:
        return eAutoSize::Right;
    case eTextAlign::Center:
        return eAutoSize::Center;
    default:
        return eAutoSize::Left;
    }
}

// A clip's path in dots, from _level0.
std::string DottedPath(const cMovieClip& clip)
{
    if (clip.Parent == nullptr)
        return "_level0";
    return DottedPath(*clip.Parent) + "." + clip.Name;
}

}  // namespace

cTextField::cTextField(const sEditTextDefinition* definition, const sTextFormat& format, int version)
    : NewTextFormat(format), Version(version)
{
    if (definition == nullptr)
        return;
    Bounds = definition->Bounds;
    Html = definition->Html;
    Multiline = definition->Multiline;
    WordWrap = definition->WordWrap;
    Password = definition->Password;
    Selectable = !definition->NoSelect;
    Editable = !definition->ReadOnly;
    Border = definition->Border;
    Background = definition->Border;
    EmbedFonts = definition->UseOutlines;
    MaxChars = definition->HasMaxLength ? definition->MaxLength : 0;
    AutoSize = definition->AutoSize ? AutoSizeOfAlign(definition->Align) : eAutoSize::None;
    Variable = definition->VariableName;
    if (!definition->HasText)
        return;
    InitialText = definition->InitialText;
    if (Html)
        SetHtmlText(definition->InitialText);
    else
        SetPlainText(definition->InitialText);
}

bool cTextField::Utf8() const
{
    return CountsUtf8(Version);
}

bool cTextField::Text(std::string& text) const
{
    if (Parent == nullptr)
        return false;
    text = DottedPath(*Parent) + "." + Name;
    return true;
}

void cTextField::Enter(cMovieClip& parent, int depth, const std::string& name)
{
    Parent = &parent;
    Movie = &parent.Movie();
    DisplayDepth = depth;
    Name = name;
    if (Variable.empty())
        return;
    std::string variable;
    cMovieClip* owner = VariableHolder(variable);
    if (owner == nullptr)
        return;
    const cValue* value = owner->Variables->Find(variable, Version);
    if (value == nullptr || value->Is(eValueKind::Undefined))
        WriteVariable(EncodeText(Content.Text(), Utf8()));
    else
        ReadVariable();
}

sDisplayObject* cTextField::Placement() const
{
    if (Parent == nullptr)
        return nullptr;
    auto found = Parent->DisplayList.find(DisplayDepth);
    if (found == Parent->DisplayList.end() || found->second.TextField.get() != Self)
        return nullptr;
    return &found->second;
}

cMovieClip* cTextField::VariableHolder(std::string& name) const
{
    if (Parent == nullptr || Variable.empty())
        return nullptr;
    return VariableOwner(*Parent, Variable, Version, name);
}

void cTextField::ReadVariable()
{
    std::string variable;
    cMovieClip* owner = VariableHolder(variable);
    if (owner == nullptr)
        return;
    cValue value = owner->Variables->Get(variable, Version);
    if (value.Is(eValueKind::Undefined))
        return;
    std::string text = ToString(value, Version);
    if (text == VariableText)
        return;
    VariableText = text;
    sTextFormat format = Content.Length() > 0 ? Content.FormatOver(0, 0) : NewTextFormat;
    if (Html)
        ReadHtml(DecodeText(text, Utf8()), MarkupBase(), {CondenseWhite, Multiline, Version}, Content);
    else
        Content.Replace(0, Content.Length(), WithParagraphEnds(DecodeText(text, Utf8())), format);
}

void cTextField::BindVariable(const std::string& name)
{
    Variable = name;
    VariableText.clear();
    std::string variable;
    cMovieClip* owner = VariableHolder(variable);
    if (owner == nullptr)
        return;
    const cValue* value = owner->Variables->Find(variable, Version);
    if (value != nullptr && !value->Is(eValueKind::Undefined))
        ReadVariable();
    else if (Html)
        SetHtmlText(InitialText);
    else
        SetPlainText(InitialText);
}

void cTextField::WriteVariable(const std::string& text)
{
    std::string variable;
    cMovieClip* owner = VariableHolder(variable);
    if (owner == nullptr)
        return;
    VariableText = text;
    owner->Variables->Set(variable, cValue::String(text), Version);
}

sTextFormat cTextField::MarkupBase() const
{
    // Markup makes text bold, italic or underlined, and its paragraphs
    // aligned other than left or bulleted, only by its tags.
    sTextFormat base = NewTextFormat;
    base.Bold = false;
    base.Italic = false;
    base.Underline = false;
    base.Align = eTextAlign::Left;
    base.Bullet = false;
    return base;
}

std::string cTextField::PlainText()
{
    ReadVariable();
    return EncodeText(Content.Text(), Utf8());
}

void cTextField::SetPlainText(const std::string& text)
{
    Content.Replace(0, Content.Length(), WithParagraphEnds(DecodeText(text, Utf8())), NewTextFormat);
    WriteVariable(EncodeText(Content.Text(), Utf8()));
}

std::string cTextField::HtmlText()
{
    ReadVariable();
    // Only a field of markup, or one with a style sheet, gives markup; a
    // field without text has none either.
    bool markup = Html || !StyleSheet.Is(eValueKind::Undefined);
    if (!markup || Content.Length() == 0)
        return EncodeText(Content.Text(), Utf8());
    return EncodeText(WriteHtml(Content), Utf8());
}

void cTextField::SetHtmlText(const std::string& html)
{
    if (!Html) {
        SetPlainText(html);
        return;
    }
    ReadHtml(DecodeText(html, Utf8()), MarkupBase(), {CondenseWhite, Multiline, Version}, Content);
    // New text goes on in the last paragraph's layout.
    if (!Content.Runs().empty())
        NewTextFormat.Apply(Content.Runs().back().Format.ParagraphPart());
    WriteVariable(HtmlText());
}

void cTextField::ReplaceText(size_t begin, size_t end, const std::string& text)
{
    ReplaceText(begin, end, text, NewTextFormat);
}

void cTextField::ReplaceText(size_t begin, size_t end, const std::string& text, const sTextFormat& format)
{
    Content.Replace(begin, end, WithParagraphEnds(DecodeText(text, Utf8())), format);
    WriteVariable(EncodeText(Content.Text(), Utf8()));
}

const sFontInfo* cTextField::EmbeddedFont(const sTextFormat& format) const
{
    if (!EmbedFonts || Movie == nullptr)
        return nullptr;
    const sFontInfo* named = nullptr;
    for (const auto& [id, font] : Movie->Fonts) {
        if (!font.HasLayout || font.Name != format.Font.value_or(""))
            continue;
        if (font.Bold == format.Bold.value_or(false) && font.Italic == format.Italic.value_or(false))
            return &font;
        named = named != nullptr ? named : &font;
    }
    return named;
}

double cTextField::WrapWidth() const
{
    double wrap = WordWrap ? (Bounds.XMax - Bounds.XMin) / TwipsPerPixel - 2 * TextFieldGutter : 0;
    return wrap > 0 ? wrap : 0;
}

sTextExtent cTextField::Extent()
{
    ReadVariable();
    return MeasureText(Content, WrapWidth(), [this](const sTextFormat& format) { return EmbeddedFont(format); });
}

const sTwipsRect& cTextField::Box()
{
    if (AutoSize == eAutoSize::None)
        return Bounds;
    // The box holds the text and the gutter around it; it grows down from
    // its top and, unless the text wraps, sideways from the side the text
    // is aligned to.
    sTextExtent extent = Extent();
    int32_t gutter = static_cast<int32_t>(2 * TextFieldGutter * TwipsPerPixel);
    Bounds.YMax = Bounds.YMin + static_cast<int32_t>(TwipsOf(extent.Height)) + gutter;
    if (WordWrap)
        return Bounds;
    int32_t width = static_cast<int32_t>(TwipsOf(extent.Width)) + gutter, spare = Bounds.XMax - Bounds.XMin - width;
    if (AutoSize == eAutoSize::Center)
        Bounds.XMin += spare / 2;
    else if (AutoSize == eAutoSize::Right)
        Bounds.XMin += spare;
    Bounds.XMax = Bounds.XMin + width;
    return Bounds;
}

sTextFieldLook cTextField::Look()
{
    ReadVariable();
    Box();
    sTextFieldLook look{Content, Bounds,     WordWrap,        Password, Border, Background, EmbedFonts,
                        BorderColor, BackgroundColor, AutoSize, Scroll, HScroll};
    if (HasFocus && (Selectable || Editable)) {
        look.SelectionBegin = std::min(Selection.Begin, Content.Length());
        look.SelectionEnd = std::min(Selection.End, Content.Length());
    }
    if (HasFocus && Editable)
        look.Caret = static_cast<long>(std::min(Selection.Caret, Content.Length()));
    return look;
}

bool sTextFieldLook::operator==(const sTextFieldLook& other) const
{
    auto settings = [](const sTextFieldLook& look) {
        return std::tie(look.Bounds.XMin, look.Bounds.XMax, look.Bounds.YMin, look.Bounds.YMax, look.WordWrap,
                        look.Password, look.Border, look.Background, look.EmbedFonts, look.BorderColor,
                        look.BackgroundColor, look.AutoSize, look.Scroll, look.HScroll, look.SelectionBegin,
                        look.SelectionEnd, look.Caret);
    };
    return settings(*this) == settings(other) && Content == other.Content;
}

void cTextField::ReplaceSelection(const std::string& text)
{
    PlainText();
    size_t end = std::min(Selection.End, Content.Length());
    size_t begin = std::min(Selection.Begin, end);
    size_t before = Content.Length();
    ReplaceText(begin, end, text);
    size_t caret = begin + (Content.Length() + (end - begin) - before);
    Selection = {Selection.Known, caret, caret, caret};
}

void cTextField::SelectAll()
{
    PlainText();
    Selection = {false, 0, Content.Length(), Content.Length()};
}

std::string DisplayPath(const cValue& value)
{
    std::string path;
    if (cTextField* field = TextFieldOf(value)) {
        field->Text(path);
        return path;
    }
    if (value.Is(eValueKind::Object) && value.AsObject()->Clip != nullptr && value.AsObject()->Clip->OnStage())
        return DottedPath(*value.AsObject()->Clip);
    return path;
}

cTextField* TextFieldOf(const cValue& value)
{
    return HostOf<cTextField>(value);
}

tObjectRef WrapTextField(std::shared_ptr<cTextField> field, const tObjectRef& prototype)
{
    auto object = std::make_shared<cObject>(eObjectKind::Object, prototype);
    field->Self = object.get();
    object->Host = std::move(field);
    return object;
}

tObjectRef MakeTextFieldObject(const cMovieDefinition& movie, const sEditTextDefinition& text,
                               const tObjectRef& prototype)
{
    const sFontInfo* font = text.HasFont ? movie.Font(text.FontId) : nullptr;
    sTextFormat format = DefinitionTextFormat(text, font != nullptr ? font->Name : std::string(),
                                              font != nullptr && font->Bold, font != nullptr && font->Italic);
    auto field = std::make_shared<cTextField>(&text, format, movie.File.Version);
    field->Movie = &movie;
    auto settings = movie.TextSettings.find(text.Id);
    if (settings != movie.TextSettings.end()) {
        field->AdvancedAntiAlias = settings->second.Advanced;
        field->GridFit = settings->second.GridFit;
        field->Thickness = settings->second.Thickness;
        field->Sharpness = settings->second.Sharpness;
    }
    return WrapTextField(std::move(field), prototype);
}
