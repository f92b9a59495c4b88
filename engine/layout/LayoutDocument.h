#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/LayoutNodeTemplate.h"
#include "engine/layout/LayoutTimeline.h"

namespace engine {

class Dictionary;
class LoaderLibrary;

// One layout file parsed and checked against the schema: the bytes it came from, the JSON tree,
// the template of its root node, its timelines (unbound), the layouts it includes and the classes
// it names. Never changed once
// made, so reads of the same bytes can share it. Main thread only (it holds engine values).
class LayoutDocument {
public:
    // Null, with the reason in `problem`, when `text` is not a JSON object or breaks the schema
    // (a class `library` does not register included).
    static std::shared_ptr<const LayoutDocument> parse(std::string_view text, const LoaderLibrary& library,
                                                       std::string& problem);

    ~LayoutDocument();
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    const std::string& getText() const { return text_; }
    const Dictionary& getJson() const { return *json_; }
    const LayoutNodeTemplate& getRoot() const { return *root_; }
    const std::vector<LayoutTimeline>& getTimelines() const { return timelines_; }
    const std::vector<std::string>& getIncludes() const { return includes_; }
    // Whether `library` still registers every class the document names (asked again only once
    // the library changes).
    bool isBuildableWith(const LoaderLibrary& library) const;

private:
    LayoutDocument() = default;

    std::string text_;
    Dictionary* json_ = nullptr;  // retained
    std::unique_ptr<const LayoutNodeTemplate> root_;
    std::vector<LayoutTimeline> timelines_;
    std::vector<std::string> includes_;
    std::vector<std::string> classes_;
    mutable std::uint64_t buildableStamp_ = 0;
};

}  // namespace engine
