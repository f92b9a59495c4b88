// Reads the input as a layout with the engine's own loaders, and checks that a read that
// succeeds gives a root carrying its animation manager.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Size.h"
#include "engine/core/Node.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/LogCapture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        engine::LayoutReader reader(engine::LoaderLibrary::getShared());
        engine::Node* root = reader.readData(text, nullptr, engine::Size(640, 1136));
        if (root != nullptr && dynamic_cast<engine::AnimationManager*>(root->getUserObject()) == nullptr) {
            std::fprintf(stderr, "a root was read without its animation manager\n");
            std::abort();
        }
    }
    engine::AutoreleasePool::current().drain();
    engine::LogCapture::getInstance().clear();  // failed reads are logged; keep memory flat
    return 0;
}
