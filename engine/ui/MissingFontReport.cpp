#include "engine/ui/MissingFontReport.h"

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"

namespace engine {

MissingFontReport* MissingFontReport::instance_ = nullptr;

MissingFontReport* MissingFontReport::getInstance() {
    if (instance_ == nullptr) {
        instance_ = new MissingFontReport();
        SingletonRegistry::add("MissingFontReport", &MissingFontReport::destroyInstance);
    }
    return instance_;
}

void MissingFontReport::destroyInstance() {
    if (instance_ == nullptr) return;
    delete instance_;
    instance_ = nullptr;
    SingletonRegistry::remove("MissingFontReport");
}

void MissingFontReport::report(const std::string& path) {
    if (!getInstance()->reported_.insert(path).second) return;
    log::warn("Label: font file not found: %s", path.c_str());
}

}  // namespace engine
