#include "player/text/text_editing.h"

#include <algorithm>

#include "player/actions/characters.h"
#include "player/text/text_field.h"

namespace {

// Moves the caret to caret; with extend, the selection runs from where it
// began (the end the caret is not at) to the caret.
void PlaceCaret(cTextField& field, size_t caret, bool extend)
{
    sTextSelection& selection = field.Selection;
    size_t anchor = selection.Caret == selection.Begin ? selection.End : selection.Begin;
    if (!extend)
        anchor = caret;
    selection = {true, std::min(anchor, caret), std::max(anchor, caret), caret};
}

// Takes away characters [begin, end); false when there are none.
bool Remove(cTextField& field, size_t begin, size_t end)
{
    if (begin >= end)
        return false;
    field.Selection = {true, begin, end, begin};
    field.ReplaceSelection(std::string());
    return true;
}

}  // namespace

bool RestrictAllows(const std::u32string& restrict, char32_t c)
{
    bool allowed = !restrict.empty() && restrict[0] == U'^';
    bool including = true;
    for (size_t i = 0; i < restrict.size(); ++i) {
        char32_t low = restrict[i];
        if (low == U'^') {
            including = !including;
            continue;
        }
        if (low == U'\\' && i + 1 < restrict.size())
            low = restrict[++i];
        char32_t high = low;
        if (i + 2 < restrict.size() && restrict[i + 1] == U'-') {
            i += 2;
            high = restrict[i] == U'\\' && i + 1 < restrict.size() ? restrict[++i] : restrict[i];
        }
        if (c >= low && c <= high)
            allowed = including;
    }
    return allowed;
}

bool TypeCharacter(cTextField& field, char32_t c)
{
    if (!field.Editable || (c < 0x20 && !(c == U'\r' && field.Multiline)) || c == 0x7F)
        return false;
    bool utf8 = CountsUtf8(field.Version);
    if (field.HasRestrict && !RestrictAllows(DecodeText(field.Restrict, utf8), c))
        return false;
    field.PlainText();
    size_t length = field.Content.Length();
    size_t end = std::min(field.Selection.End, length), begin = std::min(field.Selection.Begin, end);
    if (field.MaxChars > 0 && length - (end - begin) + 1 > static_cast<size_t>(field.MaxChars))
        return false;
    field.Selection.Known = true;
    field.ReplaceSelection(EncodeText(std::u32string(1, c), utf8));
    return true;
}

bool EditKey(cTextField& field, int code, bool shift)
{
    field.PlainText();
    size_t length = field.Content.Length();
    sTextSelection& selection = field.Selection;
    size_t caret = std::min(selection.Caret, length);
    bool selected = std::min(selection.End, length) > selection.Begin;
    switch (code) {
    case EditingKey::Backspace:
    case EditingKey::Delete:
        if (!field.Editable)
            return false;
        if (selected)
            return Remove(field, selection.Begin, std::min(selection.End, length));
        return code == EditingKey::Backspace ? caret > 0 && Remove(field, caret - 1, caret)
                                             : Remove(field, caret, std::min(caret + 1, length));
    case EditingKey::Left:
        PlaceCaret(field, selected && !shift ? selection.Begin : (caret > 0 ? caret - 1 : 0), shift);
        return false;
    case EditingKey::Right:
        PlaceCaret(field, selected && !shift ? std::min(selection.End, length) : std::min(caret + 1, length), shift);
        return false;
    case EditingKey::Home:
        PlaceCaret(field, 0, shift);
        return false;
    case EditingKey::End:
        PlaceCaret(field, length, shift);
        return false;
    default:
        return false;
    }
}
