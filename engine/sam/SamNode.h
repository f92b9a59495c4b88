#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/sam/SamFile.h"

namespace engine {

class SamListener;

// Plays the sections of a ".sam" timeline file and reports their time events and ends to a
// listener. Its content size is the file's size. It advances through its own per-frame update,
// scheduled at creation (so it waits until the node enters the running scene);
// unscheduleUpdate() stops that and update(dt) advances it by hand. Main thread only.
class SamNode : public Node {
public:
    // Always a node: when the file is missing or not a valid timeline the node is empty (no
    // sections, size 0 x 0, an engine log line) and never reports. The listener is not retained.
    static SamNode* create(const std::string& fullPath, int id, SamListener* listener = nullptr);

    bool init(const std::string& fullPath, int id, SamListener* listener);

    int getId() const { return id_; }
    void setListener(SamListener* listener) { listener_ = listener; }
    SamListener* getListener() const { return listener_; }
    const SamFile& getFile() const { return *file_; }

    // Starts the section from its beginning, unpaused, interrupting the current one without
    // its end report. False, with nothing changed, for an unknown name.
    bool playSection(const std::string& name, bool loop = false);
    // Interrupts the current section without its end report; no section is current after it.
    void stop();
    // The playback's own pause: no time passes and nothing is reported while paused. Only a
    // section that is running can be paused. Entering and leaving the scene pause and resume
    // the node's timers as for any node and leave this pause as it was.
    void pause() override;
    void resume() override;
    bool isPaused() const { return paused_; }
    // True only while a section runs unpaused.
    bool isPlaying() const { return playing_ && !paused_; }

    // Empty when no section is current. A once-played section that has ended stays current,
    // holding its last frame.
    const std::string& getCurrentSectionName() const;
    // floor(elapsed x fps) within the current section; the last frame of a section is
    // floor(duration x fps). 0 when no section is current.
    int getCurrentFrame() const;

    // Records that `imageName` (one of the file's images) is drawn from `newFile` instead.
    // False for a name not among the images.
    bool replaceSprite(const std::string& imageName, const std::string& newFile);
    // "" when the image has not been replaced.
    std::string getReplacement(const std::string& imageName) const;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    void beginPass(double carriedTime);
    // Reports the events whose time has passed; false when the listener changed the playback.
    bool fireDueEvents();
    void endPass();
    bool isDue(double time) const;

    std::shared_ptr<const SamFile> file_;  // never null; shared by the nodes of one file
    int id_ = 0;
    SamListener* listener_ = nullptr;

    const SamFile::Section* section_ = nullptr;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    // A looping section paused by its own end report starts a fresh pass at the first update
    // after it resumes.
    bool nextPassPending_ = false;
    double elapsed_ = 0;
    std::size_t nextEvent_ = 0;
    // Changes with every start, stop and pause, so that a report can tell whether the
    // listener took over the playback.
    unsigned long long playbackGeneration_ = 0;
    // Changes with every start and stop only.
    unsigned long long starts_ = 0;

    std::map<std::string, std::string> replacements_;
    // Set while Node::onEnter/onExit run: their pause() and resume() are the node's.
    bool nodeLevelPause_ = false;
};

}  // namespace engine
