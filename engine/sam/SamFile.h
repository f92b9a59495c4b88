#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Size.h"

namespace engine {

// The contents of a ".sam" timeline file: UTF-8 JSON of the form
//   { "format": 1, "size": [w, h], "fps": 30, "images": ["body.png"],
//     "sections": [ { "name": "start", "duration": 1.5, "events": [ { "t": 0.5, "id": 1 } ] } ] }
// "format" (1), "size" (two finite numbers >= 0), "fps" (finite, > 0) and "sections" are
// required; "images" and a section's "events" may be left out. Section names are non-empty and
// unique, durations finite and >= 0, event times within [0, duration] and event ids integers.
// Other members are ignored.
class SamFile {
public:
    struct TimeEvent {
        double time = 0;
        int id = 0;
    };

    struct Section {
        std::string name;
        double duration = 0;
        // By time; events of equal time keep their order in the file.
        std::vector<TimeEvent> events;
    };

    // Replaces the contents with those of `text`. On any fault the file is left empty and the
    // fault is logged (engine warn line); the result is false.
    bool parse(std::string_view text);
    // The file (resolved through FileUtils) parsed; null and a log line when it cannot be read
    // or parsed. While the file look-ups vouch for the file, every load shares one parse.
    static std::shared_ptr<const SamFile> load(const std::string& path);

    const Size& getSize() const { return size_; }
    double getFps() const { return fps_; }
    const std::vector<std::string>& getImages() const { return images_; }
    bool hasImage(const std::string& name) const;
    const std::vector<Section>& getSections() const { return sections_; }
    // Null when there is no section of that name.
    const Section* findSection(const std::string& name) const;

private:
    void clear();

    Size size_;
    double fps_ = 0;
    std::vector<std::string> images_;
    std::vector<Section> sections_;
};

}  // namespace engine
