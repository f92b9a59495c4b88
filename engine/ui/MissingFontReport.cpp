/*
 * Remembers the reported paths in a set, so a repeated path is not logged again.
 */
#include "engine/ui/MissingFontReport.h"

#include <unordered_set>

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"

namespace engine {
namespace {

std::unordered_set<std::string>& reported() {
    static std::unordered_set<std::string> paths;
    return paths;
}

void forgetReported() { reported().clear(); }

}  // namespace

void MissingFontReport::report(const std::string& path) {
    // The set is empty before the first report and after forgetReported, so the clearing function
    // is registered at those times.
    if (reported().empty()) SingletonRegistry::add("MissingFontReport", &forgetReported);
    if (!reported().insert(path).second) return;
    log::warn("Label: font file not found: %s", path.c_str());
}

}  // namespace engine
