#pragma once
// Reads XML text into a tree of nodes (see xml_tree.h): elements with their
// attributes, text (entities read as the characters they stand for, CDATA
// sections as they are), comments left out, and the XML and document type
// declarations kept as text. Whitespace-only text is left out when asked.
// Parsing stops at the first error and keeps what it read so far.
#include <functional>
#include <string>

#include "player/actions/value.h"

// The status codes a document reports.
enum eXmlStatus {
    XmlOk = 0,
    XmlOpenCdata = -2,
    XmlOpenDeclaration = -3,
    XmlOpenDocType = -4,
    XmlOpenComment = -5,
    XmlBadElement = -6,
    XmlTooLarge = -7,
    XmlOpenAttribute = -8,
    XmlUnclosedElement = -9,
    XmlUnopenedEnd = -10,
};

struct sXmlParse {
    int Status = XmlOk;
    // The last of each declaration found; empty when none.
    std::string Declaration;
    std::string DocType;
};

// Appends what text holds to document's children (up to MaxXmlDepth levels
// and MaxXmlNodes nodes, past which the status is XmlTooLarge), calling
// elementRead with each element once its opening tag is read.
sXmlParse ParseXml(const std::string& text, const tObjectRef& document, bool ignoreWhite, int version,
                   size_t& work, const std::function<void(const tObjectRef&)>& elementRead);

// Text with the entities &amp; &lt; &gt; &quot; &apos; &#N; and &#xN; read
// as their characters; other ampersands stay as they are.
std::string UnescapeXml(const std::string& text, int version);
