#pragma once
// A thin XML reader over pugixml: child access by name, ordered children, text content and
// filtered queries. No DTD processing and no external entities.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace platform {

class XmlNode {
public:
    XmlNode() = default;
    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }
    std::string name() const;
    // The node's text content (all text children joined), "" for an invalid node.
    std::string text() const;
    std::string attribute(const std::string& name) const;
    // The first child element with the name (any element when name is empty), or invalid.
    XmlNode child(const std::string& name) const;
    // Child elements with the name (all when name is empty), in document order.
    std::vector<XmlNode> children(const std::string& name = {}) const;
    // Child elements that pass the filter.
    std::vector<XmlNode> children(const std::function<bool(const XmlNode&)>& filter) const;

private:
    friend class XmlDocument;
    explicit XmlNode(const void* node) : node_(node) {}
    const void* node_ = nullptr;  // pugi::xml_node_struct
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    // Parses the text; on failure gives false and the reason in `error`.
    bool parse(const std::string& text, std::string* error = nullptr);
    XmlNode root() const;  // the document element

private:
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace platform
