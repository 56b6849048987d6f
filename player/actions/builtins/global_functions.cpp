// The global functions: getTimer, random, int, parseInt, parseFloat,
// isNaN, isFinite, escape, unescape, getVersion, trace (an action too),
// ASnative and ASconstructor, which hand out natives by the numbers the
// reference gives them, ASSetNative and ASSetNativeAccessor, which name
// them on objects, and the globals NaN and Infinity.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/number_text.h"
#include "player/movie_player.h"

namespace {

bool IsAsciiAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Every byte but ASCII letters and digits as %XX.
std::string Escape(const std::string& text)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (size_t i = 0; i < text.size() && escaped.size() < MaxTextLength; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsAsciiAlphanumeric(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 15];
        }
    }
    return escaped;
}

// The bytes unescape gives, made into UTF-8 text as the reference does:
// a byte from 0x80 to 0xBF that continues no character is the Latin-1
// character of its code; a character cut short by another byte becomes
// U+FFFD, and that byte is lost; a byte above 0xF7 ends the text, and a
// character the text ends inside is left out.
class cUtf8Assembler {
public:
    // False when the text ends here.
    bool Add(unsigned char c)
    {
        if (Missing > 0) {
            if ((c & 0xC0) == 0x80) {
                Text += static_cast<char>(c);
                --Missing;
            } else {
                DropOpenCharacter();
                Text += "\xEF\xBF\xBD";
            }
            return true;
        }
        if (c > 0xF7)
            return false;
        if (c >= 0x80 && c < 0xC0)
            Text += '\xC2';
        else if (c >= 0xC0)
            Missing = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        Text += static_cast<char>(c);
        return true;
    }

    std::string Finish()
    {
        if (Missing > 0)
            DropOpenCharacter();
        return std::move(Text);
    }

private:
    void DropOpenCharacter()
    {
        while (!Text.empty() && (static_cast<unsigned char>(Text.back()) & 0xC0) == 0x80)
            Text.pop_back();
        if (!Text.empty())
            Text.pop_back();  // the lead byte
        Missing = 0;
    }

    std::string Text;
    int Missing = 0;  // continuation bytes the open character still needs
};

// %XX back to its byte and + to a space; a zero byte ends the text. A %
// followed by anything but two hexadecimal digits is dropped with the
// character that broke it (from version 6 on such a character beyond ASCII
// stays). Before version 6 the
// bytes are the text; from version 6 on they make UTF-8 text as
// cUtf8Assembler does.
std::string Unescape(const std::string& text, int version)
{
    const bool utf8 = version >= 6;
    std::string bytes;
    cUtf8Assembler assembler;
    auto add = [&](unsigned char c) {
        if (c == 0)
            return false;  // texts end at a zero byte
        if (!utf8) {
            bytes += static_cast<char>(c);
            return true;
        }
        return assembler.Add(c);
    };
    int digits = -1;  // hexadecimal digits read after a %, or -1 outside one
    int code = 0;
    bool going = true;
    for (size_t i = 0; i < text.size() && going; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (digits >= 0) {
            int value = HexValue(c);
            if (value < 0) {
                digits = -1;
                going = !(utf8 && c > 0x7F) || add(c);
                continue;
            }
            code = code * 16 + value;
            if (++digits == 2) {
                going = add(static_cast<unsigned char>(code));
                digits = -1;
            }
        } else if (c == '%') {
            digits = 0;
            code = 0;
        } else {
            going = add(c == '+' ? ' ' : c);
        }
    }
    return utf8 ? assembler.Finish() : bytes;
}

// The functions ASnative and ASconstructor make of numbered natives. They
// keep the table of numbered natives, and hold the parts they make
// functions from weakly, as the global object holds them.
struct sNumberedFunctions {
    std::weak_ptr<cObject> FunctionPrototype, FunctionConstructor, ObjectPrototype;
    std::shared_ptr<const cNumberedNatives> Natives;

    // A new function for the native of group and index, or undefined; a
    // constructor has a prototype of its own, as a script's function has.
    cValue Make(double group, double index, bool constructor, int version) const
    {
        tNativeFunction native = Natives->Find(group, index);
        if (!native)
            return cValue();
        tObjectRef function = MakeNativeFunction(std::move(native));
        function->SetPrototype(FunctionPrototype.lock());
        function->Define("constructor", cValue::Object(FunctionConstructor.lock()), Member::HiddenPermanent,
                         version);
        if (constructor) {
            auto prototype = std::make_shared<cObject>(eObjectKind::Object, ObjectPrototype.lock());
            prototype->Define("constructor", cValue::Object(function), Member::HiddenPermanent, version);
            function->Define("prototype", cValue::Object(prototype), Member::HiddenPermanent, version);
        }
        return cValue::Object(function);
    }

    // ASnative(group, index) and ASconstructor(group, index).
    tNativeFunction Maker(bool constructor) const
    {
        return [self = *this, constructor](sNativeCall& call) {
            if (call.Arguments.size() != 2)
                return cValue();
            return self.Make(call.Number(0), call.Number(1), constructor, call.Version);
        };
    }

    // ASSetNative(object, group, names, index) names the natives from index
    // on after the names, separated by commas; ASSetNativeAccessor makes
    // each name a property whose getter and setter are the next two. A
    // name may start with the version it is a name from ("6name").
    tNativeFunction Setter(bool accessors) const
    {
        return [self = *this, accessors](sNativeCall& call) {
            if (call.Arguments.size() < 3 || !call.Argument(0).Is(eValueKind::Object))
                return cValue();
            cObject& object = *call.Argument(0).AsObject();
            double group = call.Number(1);
            double index = call.Arguments.size() > 3 ? call.Convert().Int32(call.Argument(3)) : 0;
            std::string names = call.Text(2);
            for (size_t start = 0; start <= names.size();) {
                size_t comma = std::min(names.find(',', start), names.size());
                std::string name = names.substr(start, comma - start);
                start = comma + 1;
                uint16_t version = VersionOfName(name);
                cValue first = self.Make(group, index++, false, call.Version);
                if (name.empty())
                    continue;
                if (!accessors) {
                    bool had = object.FindProperty(name, call.Version) != nullptr;
                    object.Set(name, first, call.Version);
                    if (!had)
                        object.FindProperty(name, call.Version)->Flags = version;
                    continue;
                }
                cValue setter = self.Make(group, index++, false, call.Version);
                if (!first.Is(eValueKind::Object))
                    continue;
                object.SetAccessors(name, first, setter, call.Version);
                object.FindProperty(name, call.Version)->Flags = version;
            }
            return cValue();
        };
    }

    // The version bit a leading version gives a name, taking it away: 6 to
    // 9, or 10; a leading 1 of anything else goes with no bit.
    static uint16_t VersionOfName(std::string& name)
    {
        static const struct {
            const char* Prefix;
            uint16_t Bit;
        } versions[] = {{"6", PropertyFlag::Version6}, {"7", PropertyFlag::Version7}, {"8", PropertyFlag::Version8},
                        {"9", PropertyFlag::Version9}, {"10", PropertyFlag::Version10}, {"1", 0}};
        for (const auto& entry : versions) {
            if (name.rfind(entry.Prefix, 0) == 0) {
                name.erase(0, std::string(entry.Prefix).size());
                return entry.Bit;
            }
        }
        return 0;
    }
};

// A function of the reference without prototype or constructor of its own.
cValue Bare(tNativeFunction native)
{
    return cValue::Object(MakeNativeFunction(std::move(native)));
}

// A function of the reference that does nothing in this player.
cValue Nothing(sNativeCall&)
{
    return cValue();
}

}  // namespace

// The global functions are hidden; ASnative numbers some of them.
void AddGlobalFunctions(const sBuiltins& builtins)
{
    constexpr uint16_t Global = Member::Hidden;
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const sNumberedFunctions numbered{builtins.FunctionPrototype, builtins.FunctionConstructor,
                                      builtins.ObjectPrototype, builtins.Numbered};
    builtins.Declare(builtins.Globals, {
        Member::Value("ASnative", Global, Bare(numbered.Maker(false))),
        Member::Value("ASconstructor", Global, Bare(numbered.Maker(true))),
        // Not numbered themselves: the table would hold itself.
        Member::Method("ASSetNative", Global, numbered.Setter(false)),
        Member::Method("ASSetNativeAccessor", Global, numbered.Setter(true)),
        Member::Method("escape", Global, [](sNativeCall& call) {
            return cValue::String(Escape(call.Text(0)));
        }).Numbered(100, 0),
        Member::Method("unescape", Global, [](sNativeCall& call) {
            std::string plain = Unescape(call.Text(0), call.Version);
            // Nothing unescaped is undefined before version 6.
            return plain.empty() && call.Version < 6 ? cValue() : cValue::String(plain);
        }).Numbered(100, 1),
        Member::Method("parseInt", Global, [](sNativeCall& call) {
            cValue radix = call.Argument(1);
            int base = radix.Is(eValueKind::Undefined) ? 0 : static_cast<int>(call.Convert().Int32(radix));
            return cValue::Number(LeadingInteger(call.Text(0), base));
        }).Numbered(100, 2),
        Member::Method("parseFloat", Global, [](sNativeCall& call) {
            if (call.Arguments.empty())
                return cValue();
            return cValue::Number(LeadingDecimal(call.Text(0)));
        }).Numbered(100, 3),
        // What the trace action shows, as a function.
        Member::Method("trace", Global, [](sNativeCall& call) {
            if (call.Hooks.Trace)
                call.Hooks.Trace(call.Text(0));
            return cValue();
        }).Numbered(100, 4),
        // The player draws every frame whole: there is nothing to hurry.
        Member::Method("updateAfterEvent", Global, Nothing),
        // Without an argument there is no number: NaN, not undefined's number.
        Member::Method("isNaN", Global, [](sNativeCall& call) {
            return cValue::Boolean(call.Arguments.empty() || std::isnan(call.Number(0)));
        }).Numbered(200, 18),
        Member::Method("isFinite", Global, [](sNativeCall& call) {
            return cValue::Boolean(!call.Arguments.empty() && std::isfinite(call.Number(0)));
        }).Numbered(200, 19),
        Member::Method("getTimer", Global, [](sNativeCall& call) {
            return cValue::Number(call.Hooks.Time ? call.Hooks.Time() : 0);
        }),
        // random(n): a whole number from 0 to n - 1; 0 when n is below 1.
        Member::Method("random", Global, [](sNativeCall& call) {
            double limit = call.Convert().Integer(call.Argument(0));
            bool usable = limit >= 1 && limit < 4294967296.0;
            return cValue::Number(usable ? DrawRandom(call.Hooks, static_cast<uint32_t>(limit)) : 0);
        }),
        Member::Method("int", Global, [](sNativeCall& call) {
            return cValue::Number(call.Convert().Integer(call.Argument(0)));
        }),
        Member::Method("getVersion", Global, [](sNativeCall&) {
            return cValue::String("WIN " + std::to_string(PlayerMajorVersion) + ",0,0,0");
        }),
        // The authoring tool's debugging aids, and the class its components
        // report set-up errors with.
        Member::Method("showRedrawRegions", Global, Nothing),
        Member::Value("enableDebugConsole", Global, Bare(Nothing)),
        Member::ScriptMethod("AsSetupError", Global, Nothing),
        Member::Value("o", Global, cValue::Null()),
        Member::Value("NaN", Global, cValue::Number(NaN)),
        Member::Value("Infinity", Global, cValue::Number(std::numeric_limits<double>::infinity())),
    });
    // A native of no name: whether the script function calling it runs
    // under `new`.
    builtins.Numbered->Add(2, 0, [](sNativeCall& call) { return cValue::Boolean(call.UnderNew); });
}
