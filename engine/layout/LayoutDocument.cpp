/*
 * Parses layout text into a shared, read-only document: JSON first, then the schema check, then
 * the root template built over the checked tree. Failures return null with a reason. The document
 * also remembers the library stamp under which its classes were last all found.
 */
#include "engine/layout/LayoutDocument.h"

#include <new>

#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/layout/LayoutSchema.h"
#include "engine/layout/LoaderLibrary.h"

namespace engine {

std::shared_ptr<const LayoutDocument> LayoutDocument::parse(std::string_view text, const LoaderLibrary& library,
                                                            std::string& problem) {
    Dictionary* json = json::parseDictionary(text);
    if (json == nullptr) {
        problem = "not a valid JSON object";
        return nullptr;
    }
    LayoutSchema::Result result;
    if (!LayoutSchema::check(*json, library, result, problem)) return nullptr;
    std::shared_ptr<LayoutDocument> document(new (std::nothrow) LayoutDocument());
    if (document == nullptr) {
        problem = "out of memory";
        return nullptr;
    }
    document->text_.assign(text);
    // The dereference relies on the schema check having passed.
    document->root_.reset(new (std::nothrow) LayoutNodeTemplate(*json->getDictionary("root")));
    if (document->root_ == nullptr) {
        problem = "out of memory";
        return nullptr;
    }
    // Retained after the last failure exit, so the destructor releases just what was taken. The
    // template points into this tree.
    json->retain();
    document->json_ = json;
    document->timelines_ = std::move(result.timelines);
    document->includes_ = std::move(result.includes);
    document->classes_ = std::move(result.classes);
    return document;
}

LayoutDocument::~LayoutDocument() {
    if (json_ != nullptr) json_->release();
}

bool LayoutDocument::isBuildableWith(const LoaderLibrary& library) const {
    if (buildableStamp_ == library.getStamp()) return true;
    for (const std::string& className : classes_) {
        if (library.getLoader(className) == nullptr) return false;
    }
    // Stored on success only, so a missing class is looked for again on the next call.
    buildableStamp_ = library.getStamp();
    return true;
}

}  // namespace engine
