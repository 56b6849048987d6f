#include "player/text/style_sheet_text.h"

#include <cctype>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class cStyleReader {
public:
    cStyleReader(const std::string& text, bool blankBlocks) : Text(text), BlankBlocks(blankBlocks) {}

    bool Read(tParsedStyles& styles)
    {
        while (true) {
            std::vector<std::string> selectors;
            if (!ReadSelectors(selectors))
                return false;
            if (AtEnd())
                return selectors.empty();
            ++At;  // the opening brace
            tStyleDeclarations declarations;
            if (!ReadBlock(declarations))
                return false;
            for (const std::string& selector : selectors)
                Keep(styles, selector, declarations);
            if (AtEnd())
                return true;
        }
    }

private:
    bool AtEnd() const { return At >= Text.size(); }
    char Next() const { return Text[At]; }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Next()))
            ++At;
    }

    // Names up to the opening brace; empty ones between commas are left
    // out, two names without a comma between them are an error.
    bool ReadSelectors(std::vector<std::string>& selectors)
    {
        bool named = false;  // a name since the last comma
        while (true) {
            SkipSpace();
            if (AtEnd() || Next() == '{')
                return true;
            if (Next() == ',') {
                named = false;
                ++At;
                continue;
            }
            if (named)
                return false;
            size_t start = At;
            while (!AtEnd() && !IsSpace(Next()) && Next() != ',' && Next() != '{')
                ++At;
            if (At == start)
                return false;
            selectors.push_back(Text.substr(start, At - start));
            named = true;
        }
    }

    // Declarations up to the closing brace, or up to the end of the text
    // after a complete one. A name runs up to the colon, white space after
    // it kept, and takes anything but white space: a semicolon or brace
    // where a declaration should start belongs to the next name. A value
    // runs to a semicolon or the closing brace; declarations without a
    // name are left out. "{}" is an empty style, and so is a block of only
    // white space when blank blocks are.
    bool ReadBlock(tStyleDeclarations& declarations)
    {
        if (!AtEnd() && Next() == '}') {
            ++At;
            return true;
        }
        bool first = true;
        while (true) {
            SkipSpace();
            if (AtEnd() || Next() == '}') {
                At += AtEnd() ? 0 : 1;
                return !first || BlankBlocks;
            }
            size_t start = At;
            while (!AtEnd() && !IsSpace(Next()) && Next() != ':')
                ++At;
            SkipSpace();
            if (AtEnd() || Next() != ':')
                return false;
            std::string name = StyleName(Text.substr(start, At - start));
            ++At;
            SkipSpace();
            size_t valueStart = At;
            while (!AtEnd() && Next() != ';' && Next() != '}')
                ++At;
            if (AtEnd())
                return false;
            if (!name.empty())
                declarations.emplace_back(name, Text.substr(valueStart, At - valueStart));
            first = false;
            if (Next() == '}') {
                ++At;
                return true;
            }
            ++At;  // the semicolon
        }
    }

    static void Keep(tParsedStyles& styles, const std::string& selector, const tStyleDeclarations& declarations)
    {
        for (auto& style : styles) {
            if (style.first == selector) {
                style.second = declarations;
                return;
            }
        }
        styles.emplace_back(selector, declarations);
    }

    const std::string& Text;
    const bool BlankBlocks;
    size_t At = 0;
};

}  // namespace

bool ParseStyleSheet(const std::string& text, bool blankBlocks, tParsedStyles& styles)
{
    tParsedStyles parsed;
    if (!cStyleReader(text, blankBlocks).Read(parsed))
        return false;
    styles = std::move(parsed);
    return true;
}

std::string StyleName(const std::string& name)
{
    std::string scripted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '-' && i + 1 < name.size()) {
            scripted += static_cast<char>(std::toupper(static_cast<unsigned char>(name[++i])));
            continue;
        }
        scripted += name[i];
    }
    return scripted;
}
