#include "player/actions/builtins/xml_tree.h"

#include <algorithm>
#include <set>
#include <utility>

#include "player/actions/conversions.h"

namespace {

// The prefix and the local name of a qualified name: what stands before
// and after its first ":", unless the name ends with that colon, when it
// has no prefix and is all local name. Null for a node without a name.
cValue NamePart(const cValue& name, bool prefix)
{
    if (!name.Is(eValueKind::String))
        return cValue::Null();
    const std::string& text = name.AsString();
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        return cValue::String(prefix ? "" : text);
    return cValue::String(prefix ? text.substr(0, colon) : text.substr(colon + 1));
}

// What a node's name or value becomes when a script sets it to value:
// its text (null too reads "null"); undefined leaves it as it was.
cValue NameOrValue(const cValue& value, const cValue& was, const cConverter& convert)
{
    if (value.Is(eValueKind::Undefined))
        return was;
    return cValue::String(convert.Text(value));
}

// An element of a "childNodes" array.
cObject::sElement ChildElement(const tObjectRef& node)
{
    cObject::sElement element(cValue::Object(node));
    element.Flags = PropertyFlag::ReadOnly;
    return element;
}

cValue NodeOrNull(const tObjectRef& node)
{
    return node != nullptr ? cValue::Object(node) : cValue::Null();
}

void WriteAttributes(cXmlNode& node, int version, std::string& out)
{
    const cObject& attributes = *node.Attributes();
    for (const std::string& name : attributes.Names()) {
        const cValue* value = attributes.Find(name, version);
        if (value == nullptr)
            continue;
        AppendBounded(out, " " + name + "=\"" + EscapeXml(ToString(*value, version)) + "\"");
    }
}

// The tag that opens an element; "<name ... />" when it has no children.
void WriteOpening(cXmlNode& node, int version, std::string& out)
{
    AppendBounded(out, "<" + ToString(node.Name, version));
    WriteAttributes(node, version, out);
    AppendBounded(out, node.Children().empty() ? " />" : ">");
}

}  // namespace

tObjectRef cXmlMaker::MakeNode(int type, int version) const
{
    tObjectRef prototype;
    if (tObjectRef constructor = NodeConstructor.lock()) {
        cValue found = constructor->Get("prototype", version);
        if (found.Is(eValueKind::Object))
            prototype = found.AsObject();
    }
    auto node = std::make_shared<cObject>(eObjectKind::Object, std::move(prototype));
    // Nodes the player makes name XMLNode as their constructor.
    if (tObjectRef constructor = NodeConstructor.lock())
        node->Define("constructor", cValue::Object(constructor), PropertyFlag::DontEnum | PropertyFlag::DontDelete,
                     version);
    Attach(*node, type);
    return node;
}

tObjectRef cXmlMaker::MakeChildArray(int version) const
{
    tObjectRef array = Arrays.Make();
    if (tObjectRef constructor = ArrayConstructor.lock())
        array->Define("constructor", cValue::Object(constructor), PropertyFlag::DontEnum | PropertyFlag::DontDelete,
                      version);
    return array;
}

void cXmlMaker::Attach(cObject& object, int type) const
{
    object.Host = std::make_shared<cXmlNode>(type, shared_from_this());
}

std::vector<cXmlNode*> NodeAndAncestors(cXmlNode* node)
{
    std::vector<cXmlNode*> chain;
    for (cXmlNode* state = node;
         state != nullptr && std::find(chain.begin(), chain.end(), state) == chain.end();
         state = state->Parent() != nullptr ? XmlNodeOf(cValue::Object(state->Parent())) : nullptr)
        chain.push_back(state);
    return chain;
}

cValue NamespaceOf(cXmlNode& node, const std::string& prefix, int version)
{
    std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (cXmlNode* state : NodeAndAncestors(&node)) {
        if (const cValue* value = state->Attributes()->Find(attribute, version))
            return cValue::String(ToString(*value, version));
    }
    return cValue::Null();
}

const char* const XmlNodeProperties[14] = {"attributes", "childNodes",  "firstChild", "lastChild", "localName",
                                           "namespaceURI", "nextSibling", "nodeName",  "nodeType",  "nodeValue",
                                           "parentNode", "prefix",      "previousSibling", nullptr};

cValue ReadNodeProperty(cXmlNode& node, const std::string& name, int version)
{
    if (name == "nodeType")
        return cValue::Number(node.Type);
    if (name == "nodeName")
        return node.Name;
    if (name == "nodeValue")
        return node.Value;
    if (name == "localName" || name == "prefix")
        return NamePart(node.Name, name == "prefix");
    if (name == "namespaceURI") {
        if (!node.Name.Is(eValueKind::String))
            return cValue::Null();
        cValue uri = NamespaceOf(node, NamePart(node.Name, true).AsString(), version);
        return uri.Is(eValueKind::String) ? uri : cValue::String("");
    }
    if (name == "attributes")
        return cValue::Object(node.Attributes());
    if (name == "childNodes")
        return cValue::Object(node.ChildArray(version));
    const auto& children = node.Children();
    if (name == "firstChild" || name == "lastChild")
        return children.empty() ? cValue::Null() : cValue::Object(name == "firstChild" ? children.front() : children.back());
    if (name == "parentNode")
        return NodeOrNull(node.Parent());
    if (name == "previousSibling" || name == "nextSibling")
        return NodeOrNull(node.Sibling(name == "nextSibling" ? 1 : -1));
    return cValue();
}

void WriteNodeProperty(cXmlNode& node, const std::string& name, const cValue& value, const cConverter& convert)
{
    if (name == "nodeName")
        node.Name = NameOrValue(value, node.Name, convert);
    else if (name == "nodeValue")
        node.Value = NameOrValue(value, node.Value, convert);
    else if (name == "attributes" && value.Is(eValueKind::Object))
        node.SetAttributes(value.AsObject());
}

const tObjectRef& cXmlNode::Attributes()
{
    if (AttributeObject == nullptr)
        AttributeObject = cXmlMaker::MakeAttributes();
    return AttributeObject;
}

const tObjectRef& cXmlNode::ChildArray(int version)
{
    if (ChildNodes == nullptr) {
        ChildNodes = Maker->MakeChildArray(version);
        Renumber(Kids.size());
    }
    return ChildNodes;
}

tObjectRef cXmlNode::Sibling(int step) const
{
    tObjectRef parent = Parent();
    cXmlNode* state = parent != nullptr ? XmlNodeOf(cValue::Object(parent)) : nullptr;
    if (state == nullptr || (step < 0 && Place == 0))
        return nullptr;
    size_t index = step < 0 ? Place - 1 : Place + 1;
    return index < state->Kids.size() ? state->Kids[index] : nullptr;
}

void cXmlNode::Renumber(size_t first)
{
    for (size_t i = first; i < Kids.size(); ++i)
        XmlNodeOf(cValue::Object(Kids[i]))->Place = i;
    if (ChildNodes == nullptr)
        return;
    cObject::tElements elements;
    for (size_t i = 0; i < Kids.size(); ++i)
        elements.emplace_hint(elements.end(), static_cast<uint32_t>(i), ChildElement(Kids[i]));
    ChildNodes->SetElements(std::move(elements), static_cast<double>(Kids.size()));
}

cXmlNode* XmlNodeOf(const cValue& value)
{
    return HostOf<cXmlNode>(value);
}

bool cXmlTree::Insert(const tObjectRef& parent, const tObjectRef& child, size_t position, int version, size_t& work)
{
    cXmlNode* into = XmlNodeOf(cValue::Object(parent));
    cXmlNode* moved = XmlNodeOf(cValue::Object(child));
    if (into == nullptr || moved == nullptr)
        return false;
    std::vector<cXmlNode*> above = NodeAndAncestors(into);
    if (version >= 8 && std::find(above.begin(), above.end(), moved) != above.end())
        return false;
    if (Depth(parent) + Height(child, work) >= MaxXmlDepth)
        return false;
    // Taking the child out first may move the place it goes to.
    if (moved->Parent() == parent && moved->Place < position)
        --position;
    Detach(child, work);
    position = std::min(position, into->Kids.size());
    into->Kids.insert(into->Kids.begin() + static_cast<std::ptrdiff_t>(position), child);
    moved->Up = parent;
    into->Renumber(position);
    work += into->Kids.size();
    return true;
}

void cXmlTree::Detach(const tObjectRef& node, size_t& work)
{
    cXmlNode* state = XmlNodeOf(cValue::Object(node));
    tObjectRef parent = state != nullptr ? state->Parent() : nullptr;
    if (parent == nullptr)
        return;
    cXmlNode* from = XmlNodeOf(cValue::Object(parent));
    size_t place = state->Place;
    state->Up.reset();
    state->Place = 0;
    if (place >= from->Kids.size() || from->Kids[place] != node)
        return;
    from->Kids.erase(from->Kids.begin() + static_cast<std::ptrdiff_t>(place));
    from->Renumber(place);
    work += from->Kids.size();
}

void cXmlTree::Clear(const tObjectRef& node, size_t& work)
{
    cXmlNode* state = XmlNodeOf(cValue::Object(node));
    if (state == nullptr)
        return;
    for (const tObjectRef& child : state->Kids) {
        cXmlNode* kid = XmlNodeOf(cValue::Object(child));
        kid->Up.reset();
        kid->Place = 0;
    }
    work += state->Kids.size();
    state->Kids.clear();
    state->Renumber(0);
}

void cXmlTree::AppendNew(const tObjectRef& parent, const tObjectRef& child)
{
    cXmlNode& into = *XmlNodeOf(cValue::Object(parent));
    cXmlNode& added = *XmlNodeOf(cValue::Object(child));
    added.Up = parent;
    added.Place = into.Kids.size();
    into.Kids.push_back(child);
    if (into.ChildNodes == nullptr)
        return;
    into.ChildNodes->SetElement(static_cast<uint32_t>(added.Place), cValue::Object(child));
    // Element names read alike in every version.
    if (uint16_t* flags = into.ChildNodes->OwnFlags(std::to_string(added.Place), 7))
        *flags |= PropertyFlag::ReadOnly;
}

tObjectRef cXmlTree::Copy(const tObjectRef& node, bool deep, int version, size_t& work)
{
    cXmlNode* original = XmlNodeOf(cValue::Object(node));
    if (original == nullptr)
        return nullptr;
    auto copyOne = [version](cXmlNode& from) {
        tObjectRef made = from.Maker->MakeNode(from.Type, version);
        cXmlNode& to = *XmlNodeOf(cValue::Object(made));
        to.Name = from.Name;
        to.Value = from.Value;
        const cObject& attributes = *from.Attributes();
        for (const std::string& name : attributes.Names())
            to.Attributes()->Set(name, attributes.Get(name, version), version);
        return made;
    };
    tObjectRef top = copyOne(*original);
    // Originals whose children are still to copy, with their copies and
    // their levels in the copy.
    struct sPending {
        const cXmlNode* From;
        tObjectRef To;
        size_t Level;
    };
    std::vector<sPending> pending;
    if (deep)
        pending.push_back({original, top, 1});
    size_t made = 1;
    while (!pending.empty() && made < MaxXmlNodes) {
        sPending next = std::move(pending.back());
        pending.pop_back();
        // A tree that holds itself copies as deep as trees go.
        if (next.Level >= MaxXmlDepth)
            continue;
        for (size_t i = 0; i < next.From->Kids.size() && made < MaxXmlNodes; ++i, ++made) {
            cXmlNode& kid = *XmlNodeOf(cValue::Object(next.From->Kids[i]));
            tObjectRef copy = copyOne(kid);
            AppendNew(next.To, copy);
            pending.push_back({&kid, copy, next.Level + 1});
        }
    }
    work += made;
    return top;
}

size_t cXmlTree::Height(const tObjectRef& node, size_t& work)
{
    size_t height = 0;
    std::set<const cXmlNode*> seen;
    std::vector<std::pair<const cXmlNode*, size_t>> pending{{XmlNodeOf(cValue::Object(node)), 1}};
    while (!pending.empty()) {
        auto [state, level] = pending.back();
        pending.pop_back();
        if (!seen.insert(state).second)
            continue;
        ++work;
        height = std::max(height, level);
        for (const tObjectRef& child : state->Children())
            pending.emplace_back(XmlNodeOf(cValue::Object(child)), level + 1);
    }
    return height;
}

std::string EscapeXml(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string WriteXml(const tObjectRef& node, int version, size_t& work)
{
    std::string out;
    // Nodes still to write, each with whether its opening tag is written.
    std::vector<std::pair<cXmlNode*, bool>> pending{{XmlNodeOf(cValue::Object(node)), false}};
    // Each node is taken from pending twice: to open it and to close it.
    for (size_t taken = 0; !pending.empty() && out.size() < MaxTextLength && taken < 2 * MaxXmlNodes; ++taken) {
        auto [state, opened] = pending.back();
        pending.pop_back();
        ++work;
        bool named = state->Name.Is(eValueKind::String);
        if (state->Type != XmlElementNode) {
            AppendBounded(out, EscapeXml(ToString(state->Value, version)));
            continue;
        }
        if (opened) {
            if (named)
                AppendBounded(out, "</" + state->Name.AsString() + ">");
            continue;
        }
        if (named)
            WriteOpening(*state, version, out);
        if (state->Children().empty())
            continue;
        pending.emplace_back(state, true);
        for (auto child = state->Children().rbegin(); child != state->Children().rend(); ++child)
            pending.emplace_back(XmlNodeOf(cValue::Object(*child)), false);
    }
    return out;
}
