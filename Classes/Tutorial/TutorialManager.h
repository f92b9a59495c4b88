#pragma once

#include <string>

#include "Classes/Tutorial/TutorialStepReports.h"

namespace engine {
class LoaderLibrary;
class Node;
class Ref;
class Scene;
}  // namespace engine

// The single controller of the tutorial: it keeps the id of the current step, reports every step
// change to the game server, builds the screen of a step, decides where a returning player
// resumes, and owns a loader library of its own in which the tutorial's screen classes stand
// under the names of the regular ones, so that an ordinary layout read through it yields the
// tutorial variant. It lives from the first tutorial screen to the first home screen after the
// tutorial. Main thread only.
//
// Step ids are "T", three digits, "_", four digits, or the end mark "TEND"; the login may also
// name "initial" (registered, not begun). Ids compare as byte strings, which puts them in step
// order with "TEND" after every step and "initial" after "TEND".
class TutorialManager {
public:
    static constexpr const char* kFirstStepId = "T000_0000";
    static constexpr const char* kBattleStepId = "T100_0010";
    static constexpr const char* kEndId = "TEND";
    static constexpr const char* kInitialId = "initial";
    // The user-default integer of the starter unit chosen on this device (its index + 1).
    static constexpr const char* kPartnerTypeKey = "partner_type";

    static TutorialManager* sharedManager();
    static bool isSharedManagerExist();
    static void destroySharedManager();

    // The name entry in a new scene, faded in through black over 0.3 s; the current id stays and
    // nothing is reported.
    static void startTutorial();

    virtual ~TutorialManager();

    std::string getTutorialId() const { return tutorialId_; }
    // Stores the id and reports it to the game server; the answer is not heard.
    void setTutorialId(const std::string& id);
    // setTutorialId, then the scene of that step (a fade for the battle), or null for a step
    // without a scene of its own. The scene is autoreleased.
    engine::Scene* setTutorialIdAndCreateScene(const std::string& id);
    // The step's scene replaces the running one; a step without one leaves the running scene.
    void replaceSceneToTutorial(const std::string& id);
    // After a login whose tutorial id is not "TEND": the screen where the player left off, faded
    // in through black over 0.3 s. Nothing is reported.
    void resumeTutorial(const std::string& id);

    // Reads the layout through the tutorial's loader library; null when it cannot be read.
    engine::Node* loadCCB(const std::string& layoutPath, engine::Ref* owner);
    static std::string ccbFileNameFromTutorialId(const std::string& id);
    engine::Node* loadCCBWithTutorialId(const std::string& id);
    // The overlay of the running step.
    engine::Node* loadTutorialCCB();

    engine::LoaderLibrary* getLoaderLibrary() const { return library_; }
    const std::string& getPlayerName() const { return playerName_; }
    // The name the player entered, before the registration.
    void setPlayerName(const std::string& name) { playerName_ = name; }

    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

private:
    TutorialManager();

    void registerLoaders();
    // The tutorial battle in a new scene.
    engine::Scene* battleScene();
    // The layout read through the tutorial library, in a new scene.
    engine::Scene* sceneOfLayout(const std::string& layoutPath);
    // Where a returning player with that id resumes; may change the current id.
    engine::Scene* resumeScene(const std::string& id);

    static TutorialManager* instance_;

    engine::LoaderLibrary* library_ = nullptr;  // retained
    TutorialStepReports stepReports_;
    std::string tutorialId_ = kFirstStepId;
    std::string playerName_;
};
