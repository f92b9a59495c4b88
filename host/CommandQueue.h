#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/core/EventDispatcher.h"
#include "host/HostSignIn.h"
#include "sandbox/ServersFile.h"

class HostHome;
class HostStageWalk;
namespace engine {
class EditBox;
class Node;
}
namespace sandbox {
class Sandbox;
}

// The host's commands, run in the order they arrived, one frame at a time; blank lines and lines
// led by "#" are skipped. A command that waits for the game (a name to appear, a screen to be
// reached) holds the ones after it:
//   tap X Y            a touch at design point X, Y (a number first means coordinates), once
//                      no timeline of the running scene plays (looping ones aside)
//   tap NAME [I]       a touch at the centre of the front-most visible node of that member or
//                      layout name (or the I-th from 0 in reading order), once it is there,
//                      settled (as for tap X Y), and input is on; the finger goes down in one frame and is lifted
//                      in the next when it was taken (see takenWithin), and
//                      is withdrawn and put down again later when not (a popup that is closing, a
//                      hand not dealt yet)
//   drag NAME DX DY [S]  the finger down on NAME's centre (held as for tap NAME), moved by DX, DY
//                      design points over S seconds (0.3 by default, at most 60), then lifted;
//                      with DX and DY 0 a finger held still, as to open a unit's info
//   type NAME TEXT     taps the edit box under NAME, types TEXT in place of what it held, then
//                      presses return; a node without an edit box is tapped and the native text
//                      input it opens is answered with TEXT
//   pick N             answers the native list picker with its N-th entry (from 0), once one
//                      is shown; past 30 seconds "pick: no picker shown" and exit status 3
//   time HH MM         answers the native time picker with that time of day, once one is
//                      shown; past 30 seconds "time: no time picker shown" and exit status 3
//   wait NAME [S]      holds until the screen or popup NAME is shown with input on; past S
//                      seconds (30 by default) "wait: NAME not reached" and exit status 3
//   expect TEXT [S]    holds until a visible label contains TEXT (the rest of the line; a last
//                      word that is a number is S), printing "shown: TEXT"; past S seconds (30
//                      by default) "expect: TEXT not shown" and exit status 3
//   sleep S            holds for S seconds of frames
//   home               goes home as HostHome does; holds until the home screen stands
//   stage STAGE        signs in when this run has not and walks the adventure screens from home
//                      to the stage's entry, as HostStageWalk does; holds until the entry shows;
//                      "stage: STAGE not reachable" and exit status 3 when no list holds it
//   battle STAGE       stage STAGE, then the entry's button with the current deck; holds until
//                      the battle screen shows (past 30 seconds "battle: STAGE not entered")
//   guild NAME         signs in when this run has not and founds a guild of that name led by the
//                      player; holds until the game server has answered
//   back               the back key, once the running scene stands as for tap X Y
//   debug NAME         the developer screen NAME (enemy, layouts, materials, bridge) in a new
//                      scene in place of the running one, in a build with developer screens;
//                      otherwise "debug: no developer screens in this build"
//   bg, fg, dump, switch ...   at once; "switch battle ..." sets the battle
//                      server's switches for the host's own player
// A held tap, type, battle or guild gives up the same way after 30 seconds, home after 180.
// Main thread only.
class CommandQueue {
public:
    static constexpr int kNotReachedStatus = 3;

    // The host's own sandbox, whose switches "switch" sets; null when the host plays against
    // other servers.
    // The take-over pair is the one "home" uses when no account is saved.
    CommandQueue(sandbox::Sandbox* ownSandbox, std::optional<sandbox::ServersFile::TakeOver> takeOver);
    ~CommandQueue();

    void push(const std::string& line) { lines_.push_back(line); }
    bool empty() const { return lines_.empty(); }
    // Runs what can run in this frame; the exit status once a held command has given up.
    std::optional<int> runReady();

private:
    enum class Outcome { Done, DoneWithInput, Held, GaveUp };
    using Clock = std::chrono::steady_clock;

    Outcome run(const std::string& line);
    // Forgets what the head command (or the step of "home") kept while it held.
    void endHeadCommand();
    void endStep();
    Outcome tapByName(const std::string& name, const std::string& index);
    Outcome dragFrom(const std::string& name, const engine::Vec2& by, double seconds);
    Outcome typeInto(const std::string& name, const std::string& text);
    Outcome typeIntoTextInput(const engine::Node* node, const std::string& name, const std::string& text);
    Outcome pick(const std::string& index);
    Outcome chooseTime(const std::string& hour, const std::string& minute);
    Outcome tapAtPlace(float x, float y);
    Outcome pressBack();
    Outcome waitFor(const std::string& screen, double seconds);
    Outcome expectText(const std::string& arguments);
    Outcome sleep(const std::string& seconds);
    Outcome goHome();
    // Runs the step of "home" or "stage" now running, if any: what the command returns while the
    // step holds, gave up or has just put input in; nothing once it is done (the step cleared).
    std::optional<Outcome> runStep(std::string& step);
    // "stage STAGE", and "battle STAGE", which then taps the entry's button until the battle shows.
    Outcome walkToStage(const std::string& command, const std::string& stage);
    Outcome foundGuild(const std::string& name);
    // "debug NAME": a developer screen in place of the running one, in a development build.
    Outcome openDeveloperScreen(const std::string& name);
    // Runs the signed-in command the head line started; "what" names it when it gives up.
    Outcome holdSignedInCommand(const std::string& what);
    Outcome holdUntil(double seconds, const std::string& giveUpMessage);
    void switchFailure(const std::string& arguments);

    // The node is there, no timeline of its layouts or of the running scene plays (looping ones
    // aside), and input is on.
    static bool readyForInput(const engine::Node* node);
    // The finger now down was claimed by the node, by a node it holds or by the nearest node
    // holding it that listens to touches; or, when no part of the screen below the screen's
    // root listens for the node, by anything but a popup over it.
    static bool takenWithin(const engine::Node* node);
    // A drag's finger was claimed by a layer of the running screen, outside any popup, that lies
    // under the point: one laid over the node to hand its touches on (the battle's flick guide
    // over the hands).
    static bool takenByLayerOver(const engine::Vec2& worldPoint);
    void putFingerDown(const engine::Vec2& worldPoint);
    void liftFinger(engine::EventDispatcher::TouchPhase phase);
    void moveFinger(const engine::Vec2& worldPoint);
    static void tapCentreOf(const engine::Node* node);
    static void tapAt(float x, float y);
    static void back();

    sandbox::Sandbox* ownSandbox_;
    std::optional<sandbox::ServersFile::TakeOver> takeOver_;
    std::deque<std::string> lines_;
    // The head command's state while it holds.
    std::optional<Clock::time_point> heldSince_;
    // Tapped, waiting for its editing session; identity only, never dereferenced.
    const engine::EditBox* typingBox_ = nullptr;
    // Frames since the node of a native text input was tapped; none before the first tap.
    std::optional<int> textInputTapFrames_;
    // A tap's finger, down since the last frame, at this view point.
    bool fingerDown_ = false;
    engine::Vec2 fingerAt_;
    // A drag's start in world points and when its finger went down; none before.
    engine::Vec2 dragStart_;
    std::optional<Clock::time_point> dragSince_;
    // The tap's node was there but took no touch.
    bool tapRefused_ = false;
    double sleptSeconds_ = 0;
    // The command needing a signed-in player that the head line started.
    std::unique_ptr<HostSignIn> signedInCommand_;
    // "home": the way, the command line of its step now running, and when it began.
    std::unique_ptr<HostHome> home_;
    std::string homeStep_;
    // "stage" and "battle": the way, the command line of its step now running, when it began,
    // and whether the entry's button was tapped.
    std::unique_ptr<HostStageWalk> stageWalk_;
    std::string stageStep_;
    std::optional<Clock::time_point> stageWalkSince_;
    bool entryTapped_ = false;
    std::optional<Clock::time_point> homeSince_;
};
