#include "player/actions/builtins/text_snapshot.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/characters.h"
#include "player/actions/conversions.h"
#include "player/actions/host_object.h"
#include "player/swf/static_text.h"
#include "player/text/formatted_text.h"
#include "player/timeline/movie_clip.h"

namespace {

// The characters of a clip's static texts; a line starts where a text
// starts or its glyphs move to another base line.
class cSnapshot : public cHostObject {
public:
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    size_t Count() const { return Characters.size(); }

    void Add(char32_t c, bool lineStart)
    {
        if (Characters.size() >= MaxFieldCharacters)
            return;
        Characters += c;
        LineStarts.push_back(lineStart);
        Selected.push_back(false);
    }

    // Characters [begin, end), with "\n" before lines after the first when asked.
    std::u32string Slice(size_t begin, size_t end, bool lineEnds) const
    {
        std::u32string text;
        for (size_t i = begin; i < end && i < Count(); ++i) {
            if (lineEnds && i > begin && LineStarts[i])
                text += U'\n';
            text += Characters[i];
        }
        return text;
    }

    std::u32string Characters;
    std::vector<bool> LineStarts;
    std::vector<bool> Selected;
};

// The characters of one static text, by the code tables of its fonts.
void AddStaticText(const cMovieDefinition& movie, const sStaticText& text, cSnapshot& snapshot)
{
    bool first = true;
    double line = 0;
    for (const sTextGlyph& glyph : text.Glyphs) {
        const sFontInfo* font = movie.Font(glyph.Font);
        if (font == nullptr || glyph.Index >= font->Codes.size())
            continue;
        snapshot.Add(font->Codes[glyph.Index], first || glyph.Y != line);
        first = false;
        line = glyph.Y;
    }
}

std::shared_ptr<cSnapshot> TakeSnapshot(const cMovieClip& clip)
{
    auto snapshot = std::make_shared<cSnapshot>();
    for (const auto& [depth, object] : clip.DisplayList) {
        const sStaticText* text = object.Character != nullptr ? object.Character->As<sStaticText>() : nullptr;
        if (text != nullptr)
            AddStaticText(clip.Movie(), *text, *snapshot);
    }
    return snapshot;
}

cSnapshot* ThisSnapshot(const sNativeCall& call)
{
    return HostOf<cSnapshot>(call.This);
}

// An index argument as a whole number clamped to [0, count - 1] (0 for none).
size_t IndexOf(const sNativeCall& call, size_t argument, size_t count)
{
    return ClampToInteger<size_t>(call.Convert().Number(call.Argument(argument)), 0, count > 0 ? count - 1 : 0);
}

cValue Encoded(const std::u32string& text, int version)
{
    return cValue::String(EncodeText(text, CountsUtf8(version)));
}

// Lower case for the searches that ignore case.
char32_t Folded(char32_t c)
{
    return c < 0x80 ? static_cast<char32_t>(tolower(static_cast<int>(c))) : c;
}

tMembers ReadingMethods()
{
    return {
        Member::Method("getCount", Member::From6, [](sNativeCall& call) {
            cSnapshot* snapshot = ThisSnapshot(call);
            if (snapshot == nullptr || !call.Arguments.empty())
                return cValue();
            return cValue::Number(static_cast<double>(snapshot->Count()));
        }),
        Member::Method("setSelected", Member::From6, [](sNativeCall& call) {
            cSnapshot* snapshot = ThisSnapshot(call);
            if (snapshot == nullptr || call.Arguments.size() != 3 || snapshot->Count() == 0)
                return cValue();
            size_t begin = IndexOf(call, 0, snapshot->Count());
            size_t end = std::max(begin + 1, std::min(snapshot->Count(), IndexOf(call, 1, snapshot->Count() + 1)));
            bool selected = ToBoolean(call.Argument(2), call.Version);
            for (size_t i = begin; i < end; ++i)
                snapshot->Selected[i] = selected;
            return cValue();
        }),
        Member::Method("getSelected", Member::From6, [](sNativeCall& call) {
            cSnapshot* snapshot = ThisSnapshot(call);
            if (snapshot == nullptr || call.Arguments.size() != 2)
                return cValue();
            if (snapshot->Count() == 0)
                return cValue::Boolean(false);
            size_t begin = IndexOf(call, 0, snapshot->Count());
            size_t end = std::max(begin + 1, IndexOf(call, 1, snapshot->Count() + 1));
            bool any = false;
            for (size_t i = begin; i < end && i < snapshot->Count(); ++i)
                any = any || snapshot->Selected[i];
            return cValue::Boolean(any);
        }),
        Member::Method("getText", Member::From6, [](sNativeCall& call) {
            cSnapshot* snapshot = ThisSnapshot(call);
            if (snapshot == nullptr || call.Arguments.size() < 2 || call.Arguments.size() > 3)
                return cValue();
            size_t begin = IndexOf(call, 0, snapshot->Count());
            size_t end = std::max(begin + 1, IndexOf(call, 1, snapshot->Count() + 1));
            return Encoded(snapshot->Slice(begin, end, ToBoolean(call.Argument(2), call.Version)), call.Version);
        }),
        Member::Method("getSelectedText", Member::From6, [](sNativeCall& call) {
            cSnapshot* snapshot = ThisSnapshot(call);
            if (snapshot == nullptr || call.Arguments.size() > 1)
                return cValue();
            std::u32string text;
            bool lineEnds = ToBoolean(call.Argument(0), call.Version);
            for (size_t i = 0; i < snapshot->Count(); ++i) {
                if (!snapshot->Selected[i])
                    continue;
                if (lineEnds && !text.empty() && snapshot->LineStarts[i])
                    text += U'\n';
                text += snapshot->Characters[i];
            }
            return Encoded(text, call.Version);
        }),
    };
}

tMembers SearchMethods()
{
    return {
        Member::Method("hitTestTextNearPos", Member::From6, [](sNativeCall& call) {
            // Nothing is laid out where the pointer could be: no character is near.
            return ThisSnapshot(call) != nullptr && call.Arguments.size() >= 2 ? cValue::Number(-1) : cValue();
        }),
        Member::Method("findText", Member::From6, [](sNativeCall& call) {
            cSnapshot* snapshot = ThisSnapshot(call);
            if (snapshot == nullptr || call.Arguments.size() != 3)
                return cValue();
            double start = call.Convert().Integer(call.Argument(0));
            std::u32string wanted = DecodeText(call.Text(1), CountsUtf8(call.Version));
            bool matchCase = ToBoolean(call.Argument(2), call.Version);
            const std::u32string& text = snapshot->Characters;
            if (wanted.empty() || !(start >= 0) || start >= static_cast<double>(text.size()))
                return cValue::Number(-1);
            auto same = [matchCase](char32_t a, char32_t b) { return matchCase ? a == b : Folded(a) == Folded(b); };
            auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), wanted.begin(),
                                     wanted.end(), same);
            return cValue::Number(found == text.end() ? -1 : static_cast<double>(found - text.begin()));
        }),
        Member::Method("setSelectColor", Member::From6, [](sNativeCall&) { return cValue(); }),
        Member::Method("getTextRunInfo", Member::From6, [](sNativeCall&) { return cValue(); }),
    };
}

}  // namespace

// The methods of TextSnapshot.prototype are of version 6 on, and shown to for-in.
void AddTextSnapshotObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Declare(*prototype, ReadingMethods());
    builtins.Declare(*prototype, SearchMethods());
    builtins.Constructor("TextSnapshot", [](sNativeCall& call) {
        cValue clip = call.Argument(0);
        if (call.This.Is(eValueKind::Object) && clip.Is(eValueKind::Object) && clip.AsObject()->Clip != nullptr)
            call.This.AsObject()->Host = TakeSnapshot(*clip.AsObject()->Clip);
        return cValue();
    }, prototype);
}

void AddTextSnapshotClipMethods(const sBuiltins& builtins, cObject& clipPrototype,
                                const std::weak_ptr<cObject>& globals)
{
    builtins.Declare(clipPrototype, {Member::Method("getTextSnapshot", Member::HiddenPermanent, [globals](sNativeCall& call) {
        // As `new _global.TextSnapshot(this)`: whatever that name holds now.
        tObjectRef global = globals.lock();
        cValue constructor = global != nullptr ? global->Get("TextSnapshot", call.Version) : cValue();
        cValue made;
        if (!constructor.Is(eValueKind::Object) || !call.Construct(constructor, {call.This}, made))
            return cValue();
        return made;
    })});
}
