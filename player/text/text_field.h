#pragma once
// A text field as scripts see it: an edit text placed by the timeline or
// made by createTextField. It keeps its formatted text, the format for new
// text, its settings, and where it stands (its parent clip and depth).
// Its script object (of TextField.prototype) holds it as its host; the
// parent's display list holds that object.
#include <memory>
#include <string>

#include "player/actions/host_object.h"
#include "player/actions/value.h"
#include "player/swf/edit_text.h"
#include "player/text/formatted_text.h"
#include "player/text/text_metrics.h"

class cMovieClip;
class cMovieDefinition;
struct sDisplayObject;

enum class eAutoSize { None, Left, Center, Right };

// The selected characters [Begin, End) of a text field and the caret.
struct sTextSelection {
    // Whether scripts see the selection: the one that taking the focus
    // makes (all the text) reads as -1 until a script sets one.
    bool Known = false;
    size_t Begin = 0;
    size_t End = 0;
    size_t Caret = 0;
};

// What a text field shows: its text and every setting that changes how it
// looks. Two equal looks draw the same.
struct sTextFieldLook {
    cFormattedText Content;
    sTwipsRect Bounds;
    bool WordWrap = false, Password = false, Border = false, Background = false, EmbedFonts = false;
    uint32_t BorderColor = 0, BackgroundColor = 0;
    eAutoSize AutoSize = eAutoSize::None;
    int Scroll = 1, HScroll = 0;
    // A focused field's selection, and the caret of a focused input field
    // (-1 for none).
    size_t SelectionBegin = 0, SelectionEnd = 0;
    long Caret = -1;
    bool operator==(const sTextFieldLook& other) const;
    bool operator!=(const sTextFieldLook& other) const { return !(*this == other); }
};

class cTextField : public cHostObject {
public:
    // A field of the definition (null: one a script made, of width and
    // height in twips) whose text starts in format.
    cTextField(const sEditTextDefinition* definition, const sTextFormat& format, int version);

    bool Get(const std::string& name, int version, cValue& value) override;
    bool Set(const std::string& name, const cValue& value, int version) override;
    // The field's target path in dots ("_level0.clip.field").
    bool Text(std::string& text) const override;

    // Puts the field on the stage in parent at depth under name: a field
    // showing a variable takes its value, or gives the variable its text
    // when the variable is not set.
    void Enter(cMovieClip& parent, int depth, const std::string& name);
    // Takes the field off the stage.
    void Leave() { Parent = nullptr; }
    // Shows the variable of that name (none: no variable): its value, or,
    // when it is not set, the field's first text, which it then gets.
    void BindVariable(const std::string& name);
    // The parent moved the field to depth (a clip swapped depths with it).
    void MoveTo(int depth) { DisplayDepth = depth; }
    bool OnStage() const { return Parent != nullptr; }
    cMovieClip* ParentClip() const { return Parent; }
    int Depth() const { return DisplayDepth; }
    // Where the parent shows the field, or null.
    sDisplayObject* Placement() const;
    // The measures of the text in pixels, wrapped when the field wraps.
    sTextExtent Extent();
    cObject* Self = nullptr;  // the script object holding the field

    // The plain text, with the variable's value when it shows one.
    std::string PlainText();
    void SetPlainText(const std::string& text);
    std::string HtmlText();
    void SetHtmlText(const std::string& html);
    // Replaces characters [begin, end) with text in the format for new
    // text, or in format.
    void ReplaceText(size_t begin, size_t end, const std::string& text);
    void ReplaceText(size_t begin, size_t end, const std::string& text, const sTextFormat& format);
    // Replaces the selection with text; the caret goes after it.
    void ReplaceSelection(const std::string& text);
    // Selects all the text, as taking the focus does.
    void SelectAll();
    // What the field shows now, the variable's value read first.
    sTextFieldLook Look();
    // The width text wraps at in pixels, or 0 when it does not wrap.
    double WrapWidth() const;
    // The field's box: its bounds, which a field that sizes itself fits to
    // its text first (and keeps so fitted).
    const sTwipsRect& Box();
    // The embedded font of format when the field uses embedded fonts.
    const sFontInfo* EmbeddedFont(const sTextFormat& format) const;

    cFormattedText Content;
    sTextFormat NewTextFormat;
    std::string Name;
    std::string Variable;
    // The field's box in its own space, in twips.
    sTwipsRect Bounds;
    bool Html = false;
    bool Multiline = false;
    bool WordWrap = false;
    bool Password = false;
    bool Selectable = true;
    bool Editable = false;  // "input" rather than "dynamic"
    bool Border = false;
    bool Background = false;
    bool EmbedFonts = false;
    bool CondenseWhite = false;
    bool MouseWheelEnabled = true;
    uint32_t BorderColor = 0;
    uint32_t BackgroundColor = 0xFFFFFF;
    int32_t MaxChars = 0;  // 0 or below: no limit
    bool HasRestrict = false;
    std::string Restrict;
    eAutoSize AutoSize = eAutoSize::None;
    int Scroll = 1;
    int HScroll = 0;
    sTextSelection Selection;
    bool HasFocus = false;  // the keyboard's, given through Selection
    // What scripts set as its tab order, filters and style sheet, kept as
    // they gave them.
    cValue TabIndex, Filters, StyleSheet;
    // How its glyphs are drawn, as scripts of version 8 set it: "advanced"
    // rather than "normal" anti-aliasing, "none", "pixel" or "subpixel"
    // fitting to the grid, and the sharpness and thickness of advanced text.
    bool AdvancedAntiAlias = false;
    int GridFit = 1;
    double Sharpness = 0, Thickness = 0;
    const int Version;
    // The movie whose embedded fonts the field may use.
    const cMovieDefinition* Movie = nullptr;

private:
    bool Utf8() const;
    // The format markup starts from.
    sTextFormat MarkupBase() const;
    // The clip holding the variable the field shows, and the variable's name there.
    cMovieClip* VariableHolder(std::string& name) const;
    // Takes the bound variable's value into the text when it changed.
    void ReadVariable();
    void WriteVariable(const std::string& text);
    std::string VariableText;  // the variable's value as the text last showed it
    std::string InitialText;   // of the field's definition

    cMovieClip* Parent = nullptr;
    int DisplayDepth = 0;
};

// The script object holding field, inheriting prototype.
tObjectRef WrapTextField(std::shared_ptr<cTextField> field, const tObjectRef& prototype);
// A text field object for an edit text of movie, inheriting prototype.
tObjectRef MakeTextFieldObject(const cMovieDefinition& movie, const sEditTextDefinition& text,
                               const tObjectRef& prototype);

// The text field a value holds, or null.
cTextField* TextFieldOf(const cValue& value);

// The path of a text field or clip in dots ("_level0.clip.field"); empty
// for other values and objects off the stage.
std::string DisplayPath(const cValue& value);
