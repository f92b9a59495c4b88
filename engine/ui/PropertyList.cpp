/*
 * Turns property list XML into a tree of Dictionary, Array, String, Number and Bool objects.
 * readDictionaryFile resolves and reads a file, parseDictionary insists on a dict at the root, and
 * parse lets pugixml build the document that Converter then walks recursively. A failure at any
 * depth makes the whole result null, so callers do not get a partial tree.
 */
#include "engine/ui/PropertyList.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

bool isElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

bool named(const pugi::xml_node& node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// Steps over text and other nodes that are not elements. With no element left it returns an empty
// node, which tests false and so ends the callers' loops, as nextElement does.
pugi::xml_node firstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children()) {
        if (isElement(child)) return child;
    }
    return {};
}

pugi::xml_node nextElement(const pugi::xml_node& node) {
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
        if (isElement(next)) return next;
    }
    return {};
}

// Lenient like the writers of these files: text that is not a number reads as 0.
double numberFromText(const char* text) { return std::strtod(text, nullptr); }

class Converter {
public:
    Ref* convert(const pugi::xml_node& node, int depth) {
        // The root value has depth 1 and each dict or array adds one, so this limit bounds the
        // recursion on the stack.
        if (depth > PropertyList::kMaxDepth) return fail("nesting too deep");
        if (named(node, "dict")) return convertDictionary(node, depth);
        if (named(node, "array")) return convertArray(node, depth);
        // Dates and data stay as the text found in the file; data is not decoded.
        if (named(node, "string") || named(node, "date") || named(node, "data")) {
            return String::create(node.child_value());
        }
        // Integers and reals both pass through double, and strtod stops at the first character
        // that does not fit: "12abc" gives 12.
        if (named(node, "integer") || named(node, "real")) return Number::create(numberFromText(node.child_value()));
        if (named(node, "true")) return Bool::create(true);
        if (named(node, "false")) return Bool::create(false);
        return fail("unknown element");
    }

private:
    Ref* convertDictionary(const pugi::xml_node& node, int depth) {
        Dictionary* dictionary = Dictionary::create();
        // Keys and values are sibling elements taken in pairs. The body moves key onto the value,
        // so the loop step lands on the next key: for a, 1, b, 2 it visits a and then b.
        for (pugi::xml_node key = firstElement(node); key; key = nextElement(key)) {
            if (!named(key, "key")) return fail("dict entry without a key");
            pugi::xml_node value = nextElement(key);
            if (!value) return fail("dict key without a value");
            Ref* converted = convert(value, depth + 1);
            // The cause was already logged where it was found, so null is just passed up.
            if (converted == nullptr) return nullptr;
            dictionary->set(converted, key.child_value());
            key = value;
        }
        return dictionary;
    }

    Ref* convertArray(const pugi::xml_node& node, int depth) {
        Array* array = Array::create();
        for (pugi::xml_node item = firstElement(node); item; item = nextElement(item)) {
            Ref* converted = convert(item, depth + 1);
            if (converted == nullptr) return nullptr;
            array->add(converted);
        }
        return array;
    }

    Ref* fail(const char* reason) {
        log::warn("PropertyList: %s", reason);
        return nullptr;
    }
};

}  // namespace

Ref* PropertyList::parse(std::string_view xml) {
    pugi::xml_document document;
    // The explicit size means the view needs no terminating zero, and the text is read as UTF-8
    // without detection.
    const pugi::xml_parse_result result =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        log::warn("PropertyList: XML error at offset %td: %s", result.offset, result.description());
        return nullptr;
    }
    pugi::xml_node root = document.child("plist");
    // Only the first element inside plist is converted; later siblings are ignored.
    pugi::xml_node value = root ? firstElement(root) : pugi::xml_node();
    if (!value) {
        log::warn("PropertyList: no plist value");
        return nullptr;
    }
    return Converter().convert(value, 1);
}

Dictionary* PropertyList::parseDictionary(std::string_view xml) {
    Ref* value = parse(xml);
    auto* dictionary = dynamic_cast<Dictionary*>(value);
    // A null value has been logged by parse already, so this warns only about a root of another
    // type.
    if (value != nullptr && dictionary == nullptr) log::warn("PropertyList: the root is not a dict");
    return dictionary;
}

Dictionary* PropertyList::readDictionaryFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        log::warn("PropertyList: file not found: %s", file.c_str());
        return nullptr;
    }
    Dictionary* dictionary = parseDictionary(files->getStringFromFile(path));
    // Follows the more specific warning to add the file name, which parse does not know.
    if (dictionary == nullptr) log::warn("PropertyList: unreadable file: %s", file.c_str());
    return dictionary;
}

}  // namespace engine
