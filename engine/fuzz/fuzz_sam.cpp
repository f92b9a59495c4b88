// Reads the input as a timeline file and checks what an accepted file promises its player:
// a usable size and frame rate, named sections and events in time order within their section.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/LogCapture.h"
#include "engine/sam/SamFile.h"

namespace {

// Aborting makes the fuzzer report the input as a crash.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "accepted timeline breaks a promise: %s\n", what);
    std::abort();
}

void checkSection(const engine::SamFile::Section& section) {
    if (section.name.empty()) fail("a section without a name");
    if (!std::isfinite(section.duration) || section.duration < 0) fail("a section duration");
    // Starting from 0 makes a negative first time fail.
    double previous = 0;
    for (const engine::SamFile::TimeEvent& event : section.events) {
        // Written as a negated >= so that NaN, which fails every ordered comparison, is caught.
        // With a duration of 1, times 0, 0.5, 0.5 pass, while 0.5 followed by 0.4 fails.
        if (!(event.time >= previous) || event.time > section.duration) fail("event times out of order or range");
        previous = event.time;
    }
}

void checkAccepted(const engine::SamFile& file) {
    const engine::Size& size = file.getSize();
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 || size.height < 0) {
        fail("the size");
    }
    if (!std::isfinite(file.getFps()) || file.getFps() <= 0) fail("the frame rate");
    std::set<std::string> names;
    for (const engine::SamFile::Section& section : file.getSections()) {
        checkSection(section);
        if (!names.insert(section.name).second) fail("two sections of one name");
        // Compared by address: the look-up has to return this very element, not an equal one
        // elsewhere.
        if (file.findSection(section.name) != &section) fail("a section not found by its name");
    }
}

// A failed parse has to leave no sections or images and a frame rate of 0, which checkAccepted()
// refuses in an accepted file.
void checkRejected(const engine::SamFile& file) {
    if (!file.getSections().empty() || !file.getImages().empty() || file.getFps() != 0) {
        fail("a rejected file kept contents");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SamFile file;
    if (file.parse(text)) {
        checkAccepted(file);
    } else {
        checkRejected(file);
    }
    // Inputs run one after another in the same process, so objects left in the pool would pile up.
    engine::AutoreleasePool::current().drain();
    engine::LogCapture::getInstance().clear();  // rejections are logged; keep memory flat
    return 0;
}
