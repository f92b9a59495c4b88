#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "host/HostSignIn.h"

namespace engine {
class EditBox;
class Node;
}
namespace sandbox {
class Sandbox;
}

// The host's commands, run in the order they arrived, one frame at a time. A command that waits
// for the game (a name to appear, a screen to be reached) holds the ones after it:
//   tap X Y            a touch at design point X, Y (a number first means coordinates)
//   tap NAME           a touch at the centre of the front-most visible node of that member or
//                      layout name, once it is there, settled, and input is on
//   type NAME TEXT     taps the edit box under NAME, types TEXT, then presses return
//   wait SCREEN [S]    holds until SCREEN is shown with input on; past S seconds (30 by
//                      default) "wait: SCREEN not reached" and exit status 3
//   battle STAGE       signs in when this run has not, enters the stage with the current deck
//                      and shows the battle screen; holds until it shows (or the way in fails)
//   guild NAME         signs in when this run has not and founds a guild of that name led by the
//                      player; holds until the game server has answered
//   back, bg, fg, dump, switch ...   as before: at once; "switch battle ..." sets the battle
//                      server's switches for the host's own player
// A held tap, type, battle or guild gives up the same way after 30 seconds. Main thread only.
class CommandQueue {
public:
    static constexpr int kNotReachedStatus = 3;

    // The host's own sandbox, whose switches "switch" sets; null when the host plays against
    // other servers.
    explicit CommandQueue(sandbox::Sandbox* ownSandbox) : ownSandbox_(ownSandbox) {}

    void push(const std::string& line) { lines_.push_back(line); }
    bool empty() const { return lines_.empty(); }
    // Runs what can run in this frame; the exit status once a held command has given up.
    std::optional<int> runReady();

private:
    enum class Outcome { Done, DoneWithInput, Held, GaveUp };
    using Clock = std::chrono::steady_clock;

    Outcome run(const std::string& line);
    Outcome tapByName(const std::string& name);
    Outcome typeInto(const std::string& name, const std::string& text);
    Outcome waitFor(const std::string& screen, double seconds);
    Outcome enterBattle(const std::string& stage);
    Outcome foundGuild(const std::string& name);
    // Runs the signed-in command the head line started; "what" names it when it gives up.
    Outcome holdSignedInCommand(const std::string& what);
    Outcome holdUntil(double seconds, const std::string& giveUpMessage);
    void switchFailure(const std::string& arguments);

    // The node is there, no timeline of its layouts runs, and input is on.
    static bool readyForInput(const engine::Node* node);
    static void tapCentreOf(const engine::Node* node);
    static void tapAt(float x, float y);
    static void back();

    sandbox::Sandbox* ownSandbox_;
    std::deque<std::string> lines_;
    // The head command's state while it holds.
    std::optional<Clock::time_point> heldSince_;
    // Tapped, waiting for its editing session; identity only, never dereferenced.
    const engine::EditBox* typingBox_ = nullptr;
    // The command needing a signed-in player that the head line started.
    std::unique_ptr<HostSignIn> signedInCommand_;
};
