#include "player/actions/builtins/xml_parser.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "player/actions/builtins/xml_tree.h"
#include "player/actions/characters.h"

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool AllWhite(const std::string& text)
{
    for (char c : text) {
        if (!IsWhite(c))
            return false;
    }
    return true;
}

// The character a named or numeric entity (without & and ;) stands for;
// false when it is none.
bool EntityText(const std::string& entity, int version, std::string& text)
{
    static const struct {
        const char* Name;
        char Character;
    } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entry : named) {
        if (entity == entry.Name) {
            text = std::string(1, entry.Character);
            return true;
        }
    }
    if (entity.size() < 2 || entity[0] != '#')
        return false;
    bool hex = entity[1] == 'x' || entity[1] == 'X';
    const std::string digits = entity.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8)
        return false;
    char* end = nullptr;
    unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0' || code == 0 || code > 0x10FFFF || !(std::isxdigit(static_cast<unsigned char>(digits[0]))))
        return false;
    text = CharacterText(static_cast<uint32_t>(code), CountsUtf8(version));
    return true;
}

// Reads one document; every member function stops at the first error.
class cXmlReader {
public:
    cXmlReader(const std::string& text, const tObjectRef& document, bool ignoreWhite, int version, size_t& work,
               const std::function<void(const tObjectRef&)>& elementRead)
        : Text(text), IgnoreWhite(ignoreWhite), Version(version), Work(work), ElementRead(elementRead), Open{document}
    {
    }

    sXmlParse Read()
    {
        while (Result.Status == XmlOk && Position < Text.size()) {
            if (Text[Position] != '<')
                ReadText();
            else
                ReadMarkup();
        }
        if (Result.Status == XmlOk && Open.size() > 1)
            Result.Status = XmlUnclosedElement;
        return Result;
    }

private:
    bool StartsWith(const char* prefix) const { return Text.compare(Position, std::strlen(prefix), prefix) == 0; }
    bool StartsWithAnyCase(const char* prefix) const
    {
        size_t length = std::strlen(prefix);
        if (Text.size() - Position < length)
            return false;
        for (size_t i = 0; i < length; ++i) {
            if (std::tolower(static_cast<unsigned char>(Text[Position + i])) !=
                std::tolower(static_cast<unsigned char>(prefix[i])))
                return false;
        }
        return true;
    }

    // The text from Position to the start of closing; false (with status)
    // when closing does not follow.
    bool ReadUntil(const char* opening, const char* closing, int status, std::string& inside)
    {
        size_t start = Position + std::strlen(opening);
        size_t end = Text.find(closing, start);
        if (end == std::string::npos) {
            Result.Status = status;
            return false;
        }
        inside = Text.substr(start, end - start);
        Position = end + std::strlen(closing);
        return true;
    }

    // Appends a new node to the innermost open element.
    tObjectRef Add(int type)
    {
        if (++Made > MaxXmlNodes) {
            Result.Status = XmlTooLarge;
            return nullptr;
        }
        ++Work;
        // A script called on the way may have made the element something else.
        cXmlNode* parent = XmlNodeOf(cValue::Object(Open.back()));
        if (parent == nullptr) {
            Result.Status = XmlBadElement;
            return nullptr;
        }
        tObjectRef node = parent->Maker->MakeNode(type, Version);
        cXmlTree::AppendNew(Open.back(), node);
        return node;
    }

    void AddText(const std::string& value)
    {
        if (tObjectRef node = Add(XmlTextNode))
            XmlNodeOf(cValue::Object(node))->Value = cValue::String(value);
    }

    void ReadText()
    {
        size_t end = Text.find('<', Position);
        if (end == std::string::npos)
            end = Text.size();
        std::string raw = Text.substr(Position, end - Position);
        Position = end;
        if (!(IgnoreWhite && AllWhite(raw)))
            AddText(UnescapeXml(raw, Version));
    }

    void ReadMarkup()
    {
        std::string inside;
        if (StartsWithAnyCase("<?xml")) {
            // Each declaration read adds to those before.
            if (ReadUntil("<?", "?>", XmlOpenDeclaration, inside))
                Result.Declaration += "<?" + inside + "?>";
        } else if (StartsWithAnyCase("<!DOCTYPE")) {
            ReadDocType();
        } else if (StartsWith("<!--")) {
            ReadUntil("<!--", "-->", XmlOpenComment, inside);
        } else if (StartsWithAnyCase("<![CDATA[")) {
            if (ReadUntil("<![CDATA[", "]]>", XmlOpenCdata, inside))
                AddText(inside);
        } else if (StartsWith("</")) {
            CloseElement();
        } else {
            ReadElement();
        }
    }

    // A document type declaration ends at the ">" that closes its "<",
    // those of the declarations inside it counted.
    void ReadDocType()
    {
        size_t end = Position + 1;
        for (int open = 1; open > 0; ++end) {
            end = Text.find_first_of("<>", end);
            if (end == std::string::npos) {
                Result.Status = XmlOpenDocType;
                return;
            }
            open += Text[end] == '<' ? 1 : -1;
        }
        Result.DocType = Text.substr(Position, end - Position);
        Position = end;
    }

    // A closing tag closes the innermost open element when it names it,
    // letters of either case alike; naming one further out leaves that
    // one unclosed, naming none matches nothing.
    void CloseElement()
    {
        Position += 2;
        std::string name = ReadTagName();
        size_t end = Text.find('>', Position);
        if (end == std::string::npos) {
            Result.Status = XmlBadElement;
            return;
        }
        Position = end + 1;
        if (Open.size() > 1 && SameTagName(Open.back(), name)) {
            Open.pop_back();
            return;
        }
        Result.Status = XmlUnopenedEnd;
        for (size_t i = Open.size(); i-- > 1;) {
            if (SameTagName(Open[i], name))
                Result.Status = XmlUnclosedElement;
        }
    }

    static bool SameTagName(const tObjectRef& element, const std::string& name)
    {
        const cXmlNode* node = XmlNodeOf(cValue::Object(element));
        if (node == nullptr)
            return false;
        const cValue& own = node->Name;
        if (!own.Is(eValueKind::String) || own.AsString().size() != name.size())
            return false;
        for (size_t i = 0; i < name.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(own.AsString()[i])) !=
                std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    }

    // The text from Position up to one of stops or the end.
    std::string ReadUpTo(const char* stops)
    {
        size_t end = Text.find_first_of(stops, Position);
        if (end == std::string::npos)
            end = Text.size();
        std::string part = Text.substr(Position, end - Position);
        Position = end;
        return part;
    }

    // A tag's name ends at whitespace or ">", a "/" right before that ">"
    // not counted.
    std::string ReadTagName()
    {
        std::string name = ReadUpTo(" \t\r\n>");
        if (!name.empty() && name.back() == '/' && Position < Text.size() && Text[Position] == '>') {
            name.pop_back();
            --Position;
        }
        return name;
    }

    void SkipWhite()
    {
        while (Position < Text.size() && IsWhite(Text[Position]))
            ++Position;
    }

    void ReadElement()
    {
        ++Position;
        std::string name = ReadTagName();
        if (name.empty() || Position >= Text.size()) {
            Result.Status = XmlBadElement;
            return;
        }
        tObjectRef element = Add(XmlElementNode);
        if (element == nullptr)
            return;
        cXmlNode& state = *XmlNodeOf(cValue::Object(element));
        state.Name = cValue::String(name);
        for (;;) {
            SkipWhite();
            if (Position >= Text.size()) {
                Result.Status = XmlBadElement;
                return;
            }
            bool closed = StartsWith("/>");
            if (closed || Text[Position] == '>') {
                Position += closed ? 2 : 1;
                ElementRead(element);
                if (!closed)
                    Enter(element);
                return;
            }
            if (!ReadAttribute(*state.Attributes()))
                return;
        }
    }

    // name="value" or name='value'; both read with their entities. The
    // first of two attributes of one name is kept.
    bool ReadAttribute(cObject& attributes)
    {
        std::string name = UnescapeXml(ReadUpTo(" \t\r\n=>"), Version);
        SkipWhite();
        if (name.empty() || Position >= Text.size() || Text[Position] != '=') {
            Result.Status = XmlBadElement;
            return false;
        }
        ++Position;
        SkipWhite();
        if (Position >= Text.size() || (Text[Position] != '"' && Text[Position] != '\'')) {
            Result.Status = XmlBadElement;
            return false;
        }
        size_t end = Text.find(Text[Position], Position + 1);
        if (end == std::string::npos) {
            Result.Status = XmlOpenAttribute;
            return false;
        }
        if (attributes.Find(name, Version) == nullptr)
            attributes.Set(name, cValue::String(UnescapeXml(Text.substr(Position + 1, end - Position - 1), Version)),
                           Version);
        Position = end + 1;
        return true;
    }

    void Enter(const tObjectRef& element)
    {
        if (Open.size() >= MaxXmlDepth)
            Result.Status = XmlTooLarge;
        else
            Open.push_back(element);
    }

    const std::string& Text;
    bool IgnoreWhite;
    int Version;
    size_t& Work;
    const std::function<void(const tObjectRef&)>& ElementRead;
    std::vector<tObjectRef> Open;  // the document, then the elements not yet closed
    size_t Position = 0;
    size_t Made = 0;
    sXmlParse Result;
};

}  // namespace

std::string UnescapeXml(const std::string& text, int version)
{
    // Entities longer than this are taken for text.
    constexpr size_t LongestEntity = 12;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t end = text[i] == '&' ? text.find_first_of("&;", i + 1) : std::string::npos;
        std::string character;
        if (end != std::string::npos && text[end] == ';' && end - i <= LongestEntity &&
            EntityText(text.substr(i + 1, end - i - 1), version, character)) {
            out += character;
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

sXmlParse ParseXml(const std::string& text, const tObjectRef& document, bool ignoreWhite, int version, size_t& work,
                   const std::function<void(const tObjectRef&)>& elementRead)
{
    return cXmlReader(text, document, ignoreWhite, version, work, elementRead).Read();
}
