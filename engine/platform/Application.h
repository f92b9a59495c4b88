#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// The application object the host drives. The game derives its own; constructing one makes it
// the instance. getInstance() makes a plain one when none exists. Main thread only.
class Application {
public:
    enum class Platform { OTHER = 0, IPHONE = 1, IPAD = 2, ANDROID = 3 };

    static Application* getInstance();
    // Deletes the instance when getInstance made it; otherwise only forgets it (the game owns it).
    static void destroyInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    Platform getTargetPlatform() const { return targetPlatform_; }
    void setTargetPlatform(Platform platform) { targetPlatform_ = platform; }

    // Records the URL and returns the answer set for its scheme (the text before the first ':'),
    // else the answer for every other link (true unless set otherwise).
    bool openURL(const std::string& url);
    void setOpenURLAnswer(bool answer) { openURLAnswer_ = answer; }
    // What links of that scheme answer from now on, as an installed application would.
    void setOpenURLAnswer(const std::string& scheme, bool answer) { schemeAnswers_[scheme] = answer; }
    void clearOpenURLSchemeAnswers() { schemeAnswers_.clear(); }
    const std::vector<std::string>& getOpenedURLs() const { return openedURLs_; }
    void clearOpenedURLs() { openedURLs_.clear(); }

private:
    Platform targetPlatform_ = Platform::ANDROID;
    bool openURLAnswer_ = true;
    std::map<std::string, bool> schemeAnswers_;
    std::vector<std::string> openedURLs_;
};

}  // namespace engine
