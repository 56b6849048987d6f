#pragma once
// The tree of an XML document as the player keeps it. Every node is a script
// object whose host state (cXmlNode) holds its kind, name, value, attributes
// and children. A node holds its children; a child refers to its parent
// weakly, so that trees hold no cycles and a node whose document is gone has
// no parent. Trees stay within MaxXmlDepth levels, and whatever walks them
// does so without recursion.
#include <memory>
#include <string>
#include <vector>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/converter.h"
#include "player/actions/host_object.h"

constexpr int XmlElementNode = 1;
constexpr int XmlTextNode = 3;
// The most levels of a tree and the most nodes one parse or copy makes.
constexpr size_t MaxXmlDepth = 256;
constexpr size_t MaxXmlNodes = MaxMadeElements;
// Nodes walked that count as one action of the budget.
constexpr size_t NodesPerAction = 4;

// Makes nodes with the prototype XMLNode has when they are made, and the
// arrays and attribute objects nodes hand out. It holds what it refers to
// weakly: the prototypes' methods hold it. Every node keeps the maker that
// made it.
class cXmlMaker : public std::enable_shared_from_this<cXmlMaker> {
public:
    cXmlMaker(const tObjectRef& nodeConstructor, const tObjectRef& arrayConstructor, const cArrayMaker& arrays)
        : NodeConstructor(nodeConstructor), ArrayConstructor(arrayConstructor), Arrays(arrays)
    {
    }
    // A new node object of type.
    tObjectRef MakeNode(int type, int version) const;
    // Gives object (made by a constructor) the state of a node of type.
    void Attach(cObject& object, int type) const;
    // The attributes of a node: an object without prototype.
    static tObjectRef MakeAttributes() { return std::make_shared<cObject>(eObjectKind::Object, nullptr); }
    // A "childNodes" array: it names Array as its constructor.
    tObjectRef MakeChildArray(int version) const;

private:
    std::weak_ptr<cObject> NodeConstructor;
    std::weak_ptr<cObject> ArrayConstructor;
    cArrayMaker Arrays;
};

// What a document (a node made by XML) keeps beside its tree, which the
// properties XML's prototype gets serve: how its last parse went, the
// declarations it read (undefined when none), and what loading uses.
struct sXmlDocument {
    int Status = 0;
    cValue XmlDecl;
    cValue DocTypeDecl;
    cValue ContentType = cValue::String("application/x-www-form-urlencoded");
    cValue Loaded;
    bool IgnoreWhite = false;
};

// A node's state. Scripts reach it through the properties XMLNode's
// prototype gets (nodeType, childNodes, …), which ReadNodeProperty and
// WriteNodeProperty serve.
class cXmlNode : public cHostObject {
public:
    cXmlNode(int type, std::shared_ptr<const cXmlMaker> maker) : Type(type), Maker(std::move(maker)) {}

    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    // The attributes object, made when first asked for.
    const tObjectRef& Attributes();
    void SetAttributes(const tObjectRef& attributes) { AttributeObject = attributes; }
    // The "childNodes" array, made when first asked for and kept in step
    // with the children from then on; its elements are read-only.
    const tObjectRef& ChildArray(int version);
    const std::vector<tObjectRef>& Children() const { return Kids; }
    tObjectRef Parent() const { return Up.lock(); }
    // The child before or after this node in its parent, or null.
    tObjectRef Sibling(int step) const;

    int Type;
    cValue Name = cValue::Null();
    cValue Value = cValue::Null();
    // Null for nodes that are no document.
    std::unique_ptr<sXmlDocument> Document;
    std::shared_ptr<const cXmlMaker> Maker;

private:
    friend class cXmlTree;
    // Renumbers the children from first on and refreshes the array.
    void Renumber(size_t first);

    std::vector<tObjectRef> Kids;
    std::weak_ptr<cObject> Up;
    size_t Place = 0;  // index among the parent's children
    tObjectRef AttributeObject;
    tObjectRef ChildNodes;
};

// The node state of a value, or null when it is no node.
cXmlNode* XmlNodeOf(const cValue& value);

// The properties of nodes, in the order XMLNode's prototype declares them.
extern const char* const XmlNodeProperties[14];
// What the node property name reads as on node.
cValue ReadNodeProperty(cXmlNode& node, const std::string& name, int version);
// The namespace a prefix stands for at node: the value of the nearest
// "xmlns:prefix" attribute ("xmlns" for no prefix) of node or a node
// above; null when none declares it.
cValue NamespaceOf(cXmlNode& node, const std::string& prefix, int version);
// Writes the node property name: nodeName and nodeValue take texts (and
// stay as they are for undefined); attributes takes an object; the others
// only read.
void WriteNodeProperty(cXmlNode& node, const std::string& name, const cValue& value, const cConverter& convert);

// The node state of node and of the nodes above it, nearest first, each
// once: before version 8 a node may be put among its own descendants, so
// that parents can go round in a circle.
std::vector<cXmlNode*> NodeAndAncestors(cXmlNode* node);

// Changes to trees. Every operation adds the nodes it walked to work.
class cXmlTree {
public:
    // Puts child among parent's children before position (the end when
    // past it), taking it out of where it was. False (nothing changes) when
    // either is no node, the tree would grow deeper than MaxXmlDepth, or,
    // from version 8 on, child is parent or holds it.
    static bool Insert(const tObjectRef& parent, const tObjectRef& child, size_t position, int version,
                       size_t& work);
    // Takes node out of its parent's children.
    static void Detach(const tObjectRef& node, size_t& work);
    // Takes all children out of node.
    static void Clear(const tObjectRef& node, size_t& work);
    // Appends a node made just now, which has no parent, to parent.
    static void AppendNew(const tObjectRef& parent, const tObjectRef& child);
    // A copy of node (with copies of its whole subtree when deep, up to
    // MaxXmlNodes nodes and MaxXmlDepth levels); its attributes are copied
    // one by one.
    static tObjectRef Copy(const tObjectRef& node, bool deep, int version, size_t& work);
    // The levels below node, each node counted once: 1 for a node without
    // children.
    static size_t Height(const tObjectRef& node, size_t& work);
    // The levels above node: 0 for a node without parent.
    static size_t Depth(const tObjectRef& node) { return NodeAndAncestors(XmlNodeOf(cValue::Object(node))).size() - 1; }
};

// A node and its subtree as XML text, as long as MaxTextLength allows and
// for no more than MaxXmlNodes nodes of a subtree that holds itself.
// Elements without a name (a document) write only their children.
std::string WriteXml(const tObjectRef& node, int version, size_t& work);
// Text with &, <, >, " and ' written as entities.
std::string EscapeXml(const std::string& text);
