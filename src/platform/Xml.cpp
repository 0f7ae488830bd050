/*
 * Reads XML through pugixml and hands out nodes that are bare pointers into the tree the document
 * owns. Each step turns the pointer back into a pugixml node, moves from there and wraps what it
 * finds. A node is therefore good only while its document lives and isn't parsed again. An invalid
 * node gives empty strings and no children, so lookups can be chained without checks between them.
 */
#include "platform/Xml.h"

#include <pugixml.hpp>

namespace platform {

namespace {

pugi::xml_node toPugi(const void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}

// Elements only, with the predefined entities and character references decoded. The document
// type declaration is skipped and never kept, so no entity it declares is ever expanded, and
// pugixml reads nothing from outside the text it is given.
constexpr unsigned parseOptions = pugi::parse_default & ~pugi::parse_doctype;

}  // namespace

std::string XmlNode::name() const { return node_ ? toPugi(node_).name() : ""; }

std::string XmlNode::text() const {
    if (!node_) return "";
    std::string out;
    for (pugi::xml_node c : toPugi(node_).children()) {
        // Only direct children count: x, then an element holding y, then z gives "xz".
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

std::string XmlNode::attribute(const std::string& name) const {
    if (!node_) return "";
    // A missing attribute and an empty one both give "".
    return toPugi(node_).attribute(name.c_str()).value();
}

XmlNode XmlNode::child(const std::string& name) const {
    if (!node_) return {};
    for (pugi::xml_node c : toPugi(node_).children()) {
        if (c.type() == pugi::node_element && (name.empty() || name == c.name())) return XmlNode(c.internal_object());
    }
    return {};
}

std::vector<XmlNode> XmlNode::children(const std::string& name) const {
    return children([&name](const XmlNode& n) { return name.empty() || n.name() == name; });
}

std::vector<XmlNode> XmlNode::children(const std::function<bool(const XmlNode&)>& filter) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node c : toPugi(node_).children()) {
        if (c.type() != pugi::node_element) continue;
        XmlNode n(c.internal_object());
        if (!filter || filter(n)) out.push_back(n);
    }
    return out;
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
// Defined here because deleting the document needs its full type, which the header only declares.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::parse(const std::string& text, std::string* error) {
    // A moved-from document has no tree, so it gets a new one.
    if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result result = doc_->load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_auto);
    std::string why;
    if (!result) {
        why = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    } else {
        int elements = 0;
        for (pugi::xml_node c : doc_->children()) elements += c.type() == pugi::node_element;
        // pugixml itself accepts several top-level elements, so they are counted here.
        if (elements != 1) why = "a document needs exactly one root element";
    }
    if (!why.empty()) {
        if (error) *error = why;
        // Drops what was read before the error, so root() is invalid after a failure.
        doc_->reset();
        return false;
    }
    return true;
}

XmlNode XmlDocument::root() const {
    if (!doc_) return {};
    pugi::xml_node e = doc_->document_element();
    return e ? XmlNode(e.internal_object()) : XmlNode();
}

}  // namespace platform
