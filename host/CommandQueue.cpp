/*
 * Plays a script of text commands against the running game, at most one input per frame. runReady
 * runs the head line: the command finishes and leaves the queue, holds and is run again from its
 * text at the next call, or gives up, which yields an exit status. As a held line is parsed anew
 * each time, its progress lives in members that are cleared before the next line. The home, stage
 * and battle commands make command lines of their own and pass them through runStep into the same
 * run, so their steps share the finger and the waiting clock with plain commands.
 */
#include "host/CommandQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "host/HostGuildFounding.h"
#include "host/HostHome.h"
#include "host/HostStageWalk.h"
#include "host/NativeDialogAnswers.h"
#include "host/NodeFinder.h"
#include "host/PopupReporter.h"
#include "host/ScreenReporter.h"
#include "Classes/QVScene.h"
#include "Classes/SaveDataManager.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SwitchCommand.h"
#if KIV_DEVELOPER_SCREENS
#include "debug/DeveloperScreens.h"
#endif

namespace {

constexpr double kDefaultHoldSeconds = 30;
constexpr double kDragSeconds = 0.3;
// A drag's own duration is at most this: a held finger, not a way to stall the script.
constexpr double kMostDragSeconds = 60;
constexpr const char* kBattleScreen = "BattleLayer";
// From the title through a first download, the take-over and the bonuses.
constexpr double kHomeSeconds = 180;
// Touches are queued under this one id, so a finger must be ended or cancelled before the next one
// goes down. takenWithin and takenByLayerOver ask for claimers by the same id.
constexpr int kTouchId = 0;
constexpr long kMostTapIndex = 10000;
// Frames a tap that opened no native text input waits before it is made again.
constexpr int kTextInputRetapFrames = 30;

// A word that reads whole as a number.
bool isNumber(const std::string& word) {
    // For an empty word strtod leaves end at the start, which is also start + size, so the
    // comparison below would take it for a number.
    if (word.empty()) return false;
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
}

bool isFiniteNumber(const std::string& word) {
    // strtod also reads "inf" and "nan" as whole words, so isNumber lets them through.
    return isNumber(word) && std::isfinite(std::strtod(word.c_str(), nullptr));
}

// An index from 0 written whole in decimal, at most kMostTapIndex; nothing for anything else.
std::optional<long> indexFrom(const std::string& word) {
    char* end = nullptr;
    const long index = std::strtol(word.c_str(), &end, 10);
    // An empty word would parse as 0, and "12x" stops at the x. A number too large for long comes
    // back as its limit, so the range check refuses it too.
    if (word.empty() || *end != '\0' || index < 0 || index > kMostTapIndex) return std::nullopt;
    return index;
}

// Goes by the lead byte alone. A stray continuation byte or a lead from 0xF8 up counts as 1, so a
// loop that steps by this length moves on whatever the input.
std::size_t utf8CharacterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Whatever was typed or piped in, the echo of an unknown command stays one short line: its first
// 80 bytes, cut back to the start of a UTF-8 character.
std::string echoOf(const std::string& command) {
    constexpr std::size_t kEchoedBytes = 80;
    if (command.size() <= kEchoedBytes) return command;
    // command[end] is the first byte left out; if it continues a character, the cut would split
    // that character. With a three-byte character at bytes 79 to 81, end goes from 80 to 79 and
    // the whole character is dropped.
    std::size_t end = kEchoedBytes;
    while (end > 0 && (static_cast<unsigned char>(command[end]) & 0xC0) == 0x80) --end;
    return command.substr(0, end);
}

// What follows the first `words` words of the line, without the one blank before it.
std::string restAfterWords(const std::string& line, int words) {
    std::size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = line.find_first_not_of(' ', at);
        at = at == std::string::npos ? line.size() : line.find(' ', at);
        if (at == std::string::npos) return "";
    }
    // at is on the blank after the last skipped word, and just that blank is dropped. For "type
    // box  hi" and 2 words, the result is " hi", with the second blank kept.
    return at < line.size() ? line.substr(at + 1) : "";
}

}  // namespace

// Without a sandbox the switch command is refused and the others work as usual. The take-over is
// handed to HostHome when a home command starts.
CommandQueue::CommandQueue(sandbox::Sandbox* ownSandbox, std::optional<sandbox::ServersFile::TakeOver> takeOver)
    : ownSandbox_(ownSandbox), takeOver_(std::move(takeOver)) {}

// The classes behind the owning pointers are complete here, as deleting them requires.
CommandQueue::~CommandQueue() = default;

// No value means that the caller goes on and calls again; a status means that the script has
// failed. Commands that need no input, such as dump or a wait already met, run one after another
// within a single call.
std::optional<int> CommandQueue::runReady() {
    while (!lines_.empty()) {
        const Outcome outcome = run(lines_.front());
        if (outcome == Outcome::Held) return std::nullopt;
        if (outcome == Outcome::GaveUp) return kNotReachedStatus;
        lines_.pop_front();
        endHeadCommand();
        // One input per frame, so that the next command sees what it did.
        if (outcome == Outcome::DoneWithInput) return std::nullopt;
    }
    return std::nullopt;
}

// Clears what belongs to a whole line, including the walkers that live through many steps. endStep
// clears what belongs to a single step, so runStep can use it without losing the walker.
void CommandQueue::endHeadCommand() {
    endStep();
    signedInCommand_.reset();
    home_.reset();
    homeStep_.clear();
    stageWalk_.reset();
    stageStep_.clear();
    stageWalkSince_.reset();
    entryTapped_ = false;
    homeSince_.reset();
}

void CommandQueue::endStep() {
    // The next command or step gets its full time limit, counted from its own first wait.
    heldSince_.reset();
    typingBox_ = nullptr;
    textInputTapFrames_.reset();
    // A finger still down is withdrawn, so that its touch does not run on into the next command.
    if (fingerDown_) liftFinger(engine::EventDispatcher::TouchPhase::CANCELLED);
    dragSince_.reset();
    tapRefused_ = false;
    sleptSeconds_ = 0;
}

// Called again with the same text while the command holds, so parsing must have no lasting effect
// and progress must be kept in members. Wrong arguments are reported and count as done: the script
// goes on with its next line.
CommandQueue::Outcome CommandQueue::run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command[0] == '#') return Outcome::Done;
    engine::Application* application = engine::Application::getInstance();
    if (command == "tap") {
        std::string first;
        words >> first;
        // "tap 100 200" goes to a place and "tap okButton 2" to a node; the first word decides, so
        // a name that reads whole as a number is taken for X.
        if (!isNumber(first)) {
            std::string index;
            words >> index;
            return first.empty() ? Outcome::Done : tapByName(first, index);
        }
        float y = 0;
        if (!(words >> y)) {
            std::fprintf(stderr, "kiv_host: tap needs X and Y, or a NAME\n");
            return Outcome::Done;
        }
        return tapAtPlace(std::strtof(first.c_str(), nullptr), y);
    }
    if (command == "drag") {
        std::string name;
        std::string dx;
        std::string dy;
        std::string duration;
        words >> name >> dx >> dy >> duration;
        const double seconds = duration.empty() ? kDragSeconds : std::strtod(duration.c_str(), nullptr);
        // The duration is tested as not within range, since a NaN fails every comparison and would
        // slip past a test for being too small or too large.
        if (name.empty() || !isFiniteNumber(dx) || !isFiniteNumber(dy) ||
            (!duration.empty() && (!isNumber(duration) || !(seconds >= 0 && seconds <= kMostDragSeconds)))) {
            std::fprintf(stderr, "kiv_host: drag needs NAME, DX, DY and, if any, SECONDS from 0 to 60\n");
            return Outcome::Done;
        }
        return dragFrom(name, engine::Vec2(std::strtof(dx.c_str(), nullptr), std::strtof(dy.c_str(), nullptr)), seconds);
    }
    if (command == "sleep") {
        std::string seconds;
        words >> seconds;
        return sleep(seconds);
    }
    if (command == "home") return goHome();
    if (command == "type") {
        std::string name;
        if (!(words >> name)) {
            std::fprintf(stderr, "kiv_host: type needs NAME and TEXT\n");
            return Outcome::Done;
        }
        // The text comes from the raw line, so that blanks inside it survive. Without any text it
        // is "", which empties the field.
        return typeInto(name, restAfterWords(line, 2));
    }
    if (command == "wait") {
        std::string screen;
        std::string limit;
        words >> screen >> limit;
        // A limit of 0 makes this a check of the present moment, as holdUntil then gives up at its
        // first call.
        const double seconds = limit.empty() ? kDefaultHoldSeconds : std::strtod(limit.c_str(), nullptr);
        if (screen.empty() || (!limit.empty() && (!isNumber(limit) || seconds < 0))) {
            std::fprintf(stderr, "kiv_host: wait needs NAME and, if any, SECONDS\n");
            return Outcome::Done;
        }
        return waitFor(screen, seconds);
    }
    if (command == "pick") {
        std::string index;
        words >> index;
        return pick(index);
    }
    if (command == "time") {
        std::string hour;
        std::string minute;
        words >> hour >> minute;
        return chooseTime(hour, minute);
    }
    // Like type, this takes the raw rest of the line, because the text may hold several words.
    if (command == "expect") return expectText(restAfterWords(line, 1));
    // Both commands share the walk to the stage; battle goes on from there into the fight.
    if (command == "stage" || command == "battle") {
        std::string stage;
        words >> stage;
        return walkToStage(command, stage);
    }
    if (command == "guild") return foundGuild(restAfterWords(line, 1));
    if (command == "back") return pressBack();
    if (command == "debug") return openDeveloperScreen(restAfterWords(line, 1));
    if (command == "bg") {
        application->applicationDidEnterBackground();
    } else if (command == "fg") {
        application->applicationWillEnterForeground();
    } else if (command == "switch") {
        switchFailure(restAfterWords(line, 1));
    } else if (command == "dump") {
        std::fputs(engine::testing::dumpTree().c_str(), stdout);
        // A piped stdout is buffered, and the reader should have the dump before later commands
        // act.
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "kiv_host: unknown command: %s\n", echoOf(command).c_str());
    }
    return Outcome::Done;
}

CommandQueue::Outcome CommandQueue::openDeveloperScreen(const std::string& name) {
#if KIV_DEVELOPER_SCREENS
    if (!developer::openScreen(name)) {
        std::fprintf(stderr, "debug: %s is none of enemy, layouts, materials, bridge\n", echoOf(name).c_str());
    }
#else
    (void)name;
    std::fprintf(stderr, "debug: no developer screens in this build\n");
#endif
    return Outcome::Done;
}

// Keeps the command waiting until its time is up. The first call starts the clock and later ones
// measure against it, so the limit covers all retries together, in real time and not in game time.
// Callers return its result last, after checking whether the command can finish.
CommandQueue::Outcome CommandQueue::holdUntil(double seconds, const std::string& giveUpMessage) {
    const Clock::time_point now = Clock::now();
    if (!heldSince_) heldSince_ = now;
    if (now - *heldSince_ < std::chrono::duration<double>(seconds)) return Outcome::Held;
    std::fprintf(stderr, "%s\n", giveUpMessage.c_str());
    return Outcome::GaveUp;
}

CommandQueue::Outcome CommandQueue::tapByName(const std::string& name, const std::string& index) {
    // Without an index the front-most visible node is taken; with one, nodes of that name are
    // counted in reading order from 0.
    long position = -1;
    if (!index.empty()) {
        const std::optional<long> parsed = indexFrom(index);
        if (!parsed) {
            std::fprintf(stderr, "kiv_host: tap needs NAME and, if any, an INDEX from 0\n");
            return Outcome::Done;
        }
        position = *parsed;
    }
    // Looked up anew at each call, since the node of the last frame may be gone or another may now
    // lie in front.
    engine::Node* node = position < 0 ? NodeFinder::frontMostVisible(name)
                                      : NodeFinder::visibleInReadingOrder(name, static_cast<std::size_t>(position));
    const std::string what = index.empty() ? name : name + " " + index;
    // The finger went down in the last frame: it is lifted over the node that took it, else
    // withdrawn and put down again later.
    if (fingerDown_) {
        const bool accepted = node != nullptr && takenWithin(node);
        liftFinger(accepted ? engine::EventDispatcher::TouchPhase::ENDED : engine::EventDispatcher::TouchPhase::CANCELLED);
        if (accepted) return Outcome::DoneWithInput;
        // Changes only the message at the time limit: the node was there but did not take the
        // touch.
        tapRefused_ = true;
    } else if (readyForInput(node)) {
        // The touch is merely queued here. Who claimed it can be asked at the next call, which is
        // why lifting is left to that call.
        putFingerDown(NodeFinder::worldCentre(node));
    }
    return holdUntil(kDefaultHoldSeconds, "tap: " + what + (tapRefused_ ? " not accepted" : " not found"));
}

// Down as a tap goes down; once the node took it, the finger moves a step each frame and is lifted
// at the end; when the node did not take it, it is withdrawn and put down again later.
CommandQueue::Outcome CommandQueue::dragFrom(const std::string& name, const engine::Vec2& by, double seconds) {
    // Runs in three stages, told apart by fingerDown_ and dragSince_: no finger yet, finger down
    // but not known to be taken, and moving.
    engine::Node* node = NodeFinder::frontMostVisible(name);
    if (fingerDown_ && !dragSince_) {
        // A drag is also accepted when a layer over the starting point took the touch, even if
        // that layer does not hold the named node.
        if (node == nullptr || !(takenWithin(node) || takenByLayerOver(dragStart_))) {
            liftFinger(engine::EventDispatcher::TouchPhase::CANCELLED);
            tapRefused_ = true;
            return holdUntil(kDefaultHoldSeconds, "drag: " + name + " not accepted");
        }
        // The drag's time starts once the touch is taken, so waiting for the node does not shorten
        // the movement.
        dragSince_ = Clock::now();
    }
    if (dragSince_) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - *dragSince_).count();
        // After 0.15 of 0.3 seconds the share is 0.5, so a drag by (0, 200) has the finger 100
        // above its start. A duration of 0 goes the whole way in one move.
        const float share = seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
        // Measured from the stored start and not from the node's present centre, as the node may
        // itself move with the finger.
        moveFinger(dragStart_ + by * share);
        // Returned without holdUntil, whose 30 seconds would cut off a longer drag, as up to 60
        // are allowed.
        if (share < 1.0f) return Outcome::Held;
        liftFinger(engine::EventDispatcher::TouchPhase::ENDED);
        dragSince_.reset();
        return Outcome::DoneWithInput;
    }
    if (readyForInput(node)) {
        dragStart_ = NodeFinder::worldCentre(node);
        putFingerDown(dragStart_);
    }
    return holdUntil(kDefaultHoldSeconds, "drag: " + name + (tapRefused_ ? " not accepted" : " not found"));
}

CommandQueue::Outcome CommandQueue::tapAtPlace(float x, float y) {
    // No node is named, so there is nobody to ask whether the touch was taken: a settled scene is
    // enough, and down and up are queued together.
    if (NodeFinder::isSceneSettled()) {
        tapAt(x, y);
        return Outcome::DoneWithInput;
    }
    std::ostringstream what;
    what << "tap: " << x << " " << y << " not accepted";
    return holdUntil(kDefaultHoldSeconds, what.str());
}

CommandQueue::Outcome CommandQueue::pressBack() {
    // Under a request's activity indicator the game swallows the back key: it waits as a person would.
    const auto* scene = dynamic_cast<const QVScene*>(engine::Director::getInstance()->getRunningScene());
    // A running scene that is not a QVScene gives null here and does not hold the key back.
    if (NodeFinder::isSceneSettled() && (scene == nullptr || !scene->isBackKeySwallowed())) {
        back();
        return Outcome::DoneWithInput;
    }
    return holdUntil(kDefaultHoldSeconds, "back: not accepted");
}

CommandQueue::Outcome CommandQueue::typeInto(const std::string& name, const std::string& text) {
    engine::Node* node = NodeFinder::frontMostVisible(name);
    engine::EditBox* box = NodeFinder::editBoxUnder(node);
    // A node without an edit box under it is expected to open a native text input when tapped.
    if (node != nullptr && box == nullptr) return typeIntoTextInput(node, name, text);
    // Reached a call after the tap, and only if the tapped box is still the one found and is being
    // edited. typingBox_ is compared but not followed, so it does no harm if that box has since
    // been destroyed.
    if (box != nullptr && box == typingBox_ && box->isEditing()) {
        // The text replaces what the box held, as when a person selects it all and types.
        box->setText("");
        // Inserted character by character, as typing would do: "é" goes in as its two bytes
        // together. If the last character is cut short, substr gives what is left and i passes the
        // end.
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = utf8CharacterLength(static_cast<unsigned char>(text[i]));
            box->insertText(text.substr(i, length));
            i += length;
        }
        box->pressReturn();
        return Outcome::DoneWithInput;
    }
    // Forgets a box that opened no editing session or is no longer the one in front, so that the
    // tap below starts over.
    typingBox_ = nullptr;
    if (readyForInput(box)) {
        // The tap opens the editing session in the next frame; a tap that opened none is made again.
        tapCentreOf(box);
        typingBox_ = box;
    }
    return holdUntil(kDefaultHoldSeconds, "type: " + name + " not found");
}

CommandQueue::Outcome CommandQueue::typeIntoTextInput(const engine::Node* node, const std::string& name,
                                                      const std::string& text) {
    // The command must have made its own tap first; a text input that was already standing is not
    // answered on its behalf.
    if (textInputTapFrames_ && NativeDialogAnswers::textInputShown()) {
        NativeDialogAnswers::finishText(text);
        return Outcome::DoneWithInput;
    }
    // Counts calls, not seconds. The tap sets it to 0 and the thirtieth call after that may tap
    // again, which gives the input time to appear without a tap in every frame.
    if (textInputTapFrames_) ++*textInputTapFrames_;
    const bool tapDue = !textInputTapFrames_ || *textInputTapFrames_ >= kTextInputRetapFrames;
    if (tapDue && readyForInput(node)) {
        tapCentreOf(node);
        textInputTapFrames_ = 0;
        // Set with the tap itself: if no input opens before the limit, the message says that the
        // node was found but did not respond.
        tapRefused_ = true;
    }
    return holdUntil(kDefaultHoldSeconds, "type: " + name + (tapRefused_ ? " not accepted" : " not found"));
}

CommandQueue::Outcome CommandQueue::pick(const std::string& index) {
    const std::optional<long> choice = indexFrom(index);
    if (!choice) {
        std::fprintf(stderr, "kiv_host: pick needs an INDEX from 0\n");
        return Outcome::Done;
    }
    // This command does not open the picker; an earlier tap has to, and the hold covers the frames
    // until it appears.
    if (NativeDialogAnswers::pickerShown()) {
        NativeDialogAnswers::choose(static_cast<int>(*choice));
        return Outcome::DoneWithInput;
    }
    return holdUntil(kDefaultHoldSeconds, "pick: no picker shown");
}

CommandQueue::Outcome CommandQueue::chooseTime(const std::string& hour, const std::string& minute) {
    const std::optional<long> hours = indexFrom(hour);
    const std::optional<long> minutes = indexFrom(minute);
    // Numbers are read in base 10, so "08" is 8 and "7" is as good as "07". indexFrom admits
    // larger values, hence the tighter limits here.
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        std::fprintf(stderr, "kiv_host: time needs HH from 0 to 23 and MM from 0 to 59\n");
        return Outcome::Done;
    }
    if (NativeDialogAnswers::timePickerShown()) {
        NativeDialogAnswers::chooseTime(static_cast<int>(*hours), static_cast<int>(*minutes));
        return Outcome::DoneWithInput;
    }
    return holdUntil(kDefaultHoldSeconds, "time: no time picker shown");
}

CommandQueue::Outcome CommandQueue::waitFor(const std::string& screen, double seconds) {
    // The name may be that of the current screen or of a standing popup.
    const bool shown = ScreenReporter::current() == screen || PopupReporter::standing(screen);
    // Being shown is not enough: the wait also lasts until input is taken, so that a tap on the
    // next line has a screen ready for it.
    if (shown && ScreenReporter::takesInput()) return Outcome::Done;
    return holdUntil(seconds, "wait: " + screen + " not reached");
}

CommandQueue::Outcome CommandQueue::expectText(const std::string& arguments) {
    std::string text = arguments;
    double seconds = kDefaultHoldSeconds;
    const std::size_t lastBlank = text.find_last_of(' ');
    // A number at the end is the time limit: "expect Lv 10" looks for "Lv" for 10 seconds, and
    // "expect Lv 10 5" looks for "Lv 10" for 5. Text that ends in a number therefore needs a limit
    // after it.
    if (lastBlank != std::string::npos && isNumber(text.substr(lastBlank + 1))) {
        seconds = std::strtod(text.c_str() + lastBlank + 1, nullptr);
        // Drops the number with all blanks before it. If nothing but blanks came before,
        // find_last_not_of gives npos, npos + 1 is 0 and the text becomes empty, which the next
        // check refuses.
        text.erase(text.find_last_not_of(' ', lastBlank) + 1);
    }
    if (text.empty() || !(seconds >= 0)) {
        std::fprintf(stderr, "kiv_host: expect needs TEXT and, if any, SECONDS\n");
        return Outcome::Done;
    }
    if (NodeFinder::labelShowing(text) != nullptr) {
        std::fprintf(stdout, "shown: %s\n", text.c_str());
        std::fflush(stdout);
        return Outcome::Done;
    }
    return holdUntil(seconds, "expect: " + text + " not shown");
}

// Sleeps in game time by adding up the Director's frame times, so a slow machine still gets the
// same stretch of game. heldSince_ only marks here that a frame has passed since the command
// began. No time limit applies.
CommandQueue::Outcome CommandQueue::sleep(const std::string& seconds) {
    const double limit = std::strtod(seconds.c_str(), nullptr);
    if (!isNumber(seconds) || !(limit >= 0)) {
        std::fprintf(stderr, "kiv_host: sleep needs SECONDS\n");
        return Outcome::Done;
    }
    // The frame that ran since the command was last looked at.
    if (heldSince_) sleptSeconds_ += engine::Director::getInstance()->getDeltaTime();
    // With frames of 0.25 seconds, "sleep 1" marks its start at the first call and reaches 1.0 at
    // the fifth. "sleep 0" is done at once.
    if (sleptSeconds_ >= limit) return Outcome::Done;
    heldSince_ = Clock::now();
    return Outcome::Held;
}

// Runs the step in progress, if there is one. A returned outcome is to be passed on by the caller
// as its own; no value means that the step is over and the caller may choose the next.
std::optional<CommandQueue::Outcome> CommandQueue::runStep(std::string& step) {
    if (step.empty()) return std::nullopt;
    const Outcome outcome = run(step);
    if (outcome == Outcome::Held || outcome == Outcome::GaveUp) return outcome;
    step.clear();
    // Not endHeadCommand, which would destroy the walker whose step this was.
    endStep();
    // The command holds for the frame that shows what the step's input did.
    if (outcome == Outcome::DoneWithInput) return Outcome::Held;
    return std::nullopt;
}

CommandQueue::Outcome CommandQueue::goHome() {
    if (!home_) {
        home_ = std::make_unique<HostHome>(takeOver_);
        homeSince_ = Clock::now();
    }
    // A step that gives up ends the whole command, whatever remains of the longer limit below.
    if (const std::optional<Outcome> step = runStep(homeStep_)) return *step;
    homeStep_ = home_->nextStep();
    if (home_->arrived()) return Outcome::Done;
    if (!home_->stuck().empty()) {
        std::fprintf(stderr, "home: %s not reached: %s\n", HostHome::kHome, home_->stuck().c_str());
        return Outcome::GaveUp;
    }
    // Measured from homeSince_, because heldSince_ starts over with each step. The limit is looked
    // at between steps, not during one.
    if (Clock::now() - *homeSince_ < std::chrono::duration<double>(kHomeSeconds)) return Outcome::Held;
    std::fprintf(stderr, "home: %s not reached (on %s)\n", HostHome::kHome, ScreenReporter::current().c_str());
    return Outcome::GaveUp;
}

CommandQueue::Outcome CommandQueue::walkToStage(const std::string& command, const std::string& stage) {
    if (!stageWalk_) {
        char* end = nullptr;
        const long stageId = std::strtol(stage.c_str(), &end, 10);
        // The id is checked once, before the walk exists; later calls go straight to the walk in
        // progress.
        if (stage.empty() || *end != '\0' || stageId <= 0 || stageId > 1000000) {
            std::fprintf(stderr, "kiv_host: %s needs a STAGE id\n", command.c_str());
            return Outcome::Done;
        }
        stageWalk_ = std::make_unique<HostStageWalk>(static_cast<int>(stageId));
        stageWalkSince_ = Clock::now();
        stageWalk_->start();
    }
    if (stageWalk_->failed()) return Outcome::GaveUp;
    // Comes before the arrival check because the battle command's tap on the entry button, set
    // below after arrival, runs through here too.
    if (const std::optional<Outcome> step = runStep(stageStep_)) return *step;
    if (!stageWalk_->arrived()) {
        stageStep_ = stageWalk_->nextStep();
        if (!stageWalk_->stuck().empty()) {
            std::fprintf(stderr, "stage: %s not reachable: %s\n", stage.c_str(), stageWalk_->stuck().c_str());
            return Outcome::GaveUp;
        }
        if (Clock::now() - *stageWalkSince_ < std::chrono::duration<double>(kHomeSeconds)) return Outcome::Held;
        std::fprintf(stderr, "stage: %s not reachable (on %s)\n", stage.c_str(), ScreenReporter::current().c_str());
        return Outcome::GaveUp;
    }
    if (command != "battle") return Outcome::Done;
    // Set when the tap is planned, so it is planned once; retries are left to the tap command that
    // runStep runs.
    if (!entryTapped_) {
        entryTapped_ = true;
        stageStep_ = "tap entryButton";
        return Outcome::Held;
    }
    if (ScreenReporter::current() == kBattleScreen) return Outcome::Done;
    // The tap's step has cleared the waiting clock, so the 30 seconds count from after that tap.
    return holdUntil(kDefaultHoldSeconds, "battle: " + stage + " not entered");
}

CommandQueue::Outcome CommandQueue::foundGuild(const std::string& name) {
    if (!signedInCommand_) {
        if (name.empty()) {
            std::fprintf(stderr, "kiv_host: guild needs a NAME\n");
            return Outcome::Done;
        }
        // Created and started at the first call; the calls that follow find it here and merely ask
        // whether it has finished.
        signedInCommand_ = std::make_unique<HostGuildFounding>(name);
        signedInCommand_->start();
    }
    return holdSignedInCommand("guild: " + name + " not founded");
}

CommandQueue::Outcome CommandQueue::holdSignedInCommand(const std::string& what) {
    if (signedInCommand_->finished()) return Outcome::Done;
    return holdUntil(kDefaultHoldSeconds, what);
}

void CommandQueue::switchFailure(const std::string& arguments) {
    if (ownSandbox_ == nullptr) {
        std::fprintf(stderr, "kiv_host: switch works on the host's own sandbox only\n");
        return;
    }
    const auto parsed = sandbox::SwitchCommand::parse(arguments);
    if (!parsed) {
        std::fprintf(stderr, "kiv_host: %s\n", sandbox::SwitchCommand::kUsage);
        return;
    }
    const int player = kiv::SaveDataManager::getInstance()->getUserId();
    // Battle and room switches are applied for a particular player, so they need a positive user
    // id. The other switches work before sign-in.
    if ((parsed->isBattle() || parsed->isRoom()) && player <= 0) {
        std::fprintf(stderr, "kiv_host: switch %s needs a signed-in player\n", parsed->path.c_str());
        return;
    }
    sandbox::SwitchCommand::apply(*parsed, ownSandbox_->statusSwitch(), ownSandbox_->battle().switches(),
                                  ownSandbox_->room().switches(), player, &ownSandbox_->chat());
    // Goes to stderr, which leaves stdout to the output of dump and expect.
    std::fprintf(stderr, "%s\n", sandbox::SwitchCommand::describe(*parsed).c_str());
}

// A null node counts as not there yet, so callers pass on a lookup's result unchecked. The node
// must have settled because its centre is taken right afterwards as the place to touch.
bool CommandQueue::readyForInput(const engine::Node* node) {
    return node != nullptr && NodeFinder::isSettled(node) && NodeFinder::isSceneSettled() &&
           ScreenReporter::takesInput();
}

// Tells whether the touch that went down in the last frame reached the node, so it makes sense
// only after the BEGAN was delivered. A claim within the node or by its nearest listener is a yes.
// A listener that did not claim is a no, unless it is the screen's root. For the rest the answer
// is yes unless a popup that does not hold the node claimed the touch.
bool CommandQueue::takenWithin(const engine::Node* node) {
    const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const std::vector<const engine::Node*> claimers = dispatcher->claimingNodes(kTouchId);
    const auto claimedWithin = [&](const engine::Node* holder) {
        return std::any_of(claimers.begin(), claimers.end(),
                           [&](const engine::Node* claimer) { return NodeFinder::holds(holder, claimer); });
    };
    // The search starts at the node itself and goes up: for a label inside a button, the button is
    // the listener.
    const engine::Node* listener = node;
    while (listener != nullptr && !dispatcher->listensToTouches(listener)) listener = listener->getParent();
    if (claimedWithin(node)) return true;
    if (listener != nullptr && std::find(claimers.begin(), claimers.end(), listener) != claimers.end()) return true;
    // A part of the screen that listens refused it (a hand not dealt yet, a button under a popup
    // that swallowed it); a screen that handles any touch on an area of its own does not speak
    // for the part tapped.
    if (listener != nullptr && listener != ScreenReporter::root()) return false;
    // A node no part listens for takes what lies under it, unless a popup over it swallowed it.
    for (const engine::Node* popup : PopupReporter::shown()) {
        if (!NodeFinder::holds(popup, node) && claimedWithin(popup)) return false;
    }
    // Also reached when nobody claimed the touch, so a tap on a node that nothing listens for
    // counts as made and is not repeated.
    return true;
}

// Looks for a claimer on the current screen, outside every shown popup, whose own area contains
// the point. This covers a scrolling layer that lies over the dragged node without being its
// parent.
bool CommandQueue::takenByLayerOver(const engine::Vec2& worldPoint) {
    const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const std::vector<const engine::Node*> popups = PopupReporter::shown();
    for (const engine::Node* claimer : dispatcher->claimingNodes(kTouchId)) {
        if (claimer == nullptr || !NodeFinder::holds(ScreenReporter::root(), claimer)) continue;
        const bool inPopup = std::any_of(popups.begin(), popups.end(),
                                         [&](const engine::Node* popup) { return NodeFinder::holds(popup, claimer); });
        const engine::Size& size = claimer->getContentSize();
        // The point is brought into the claimer's own space, where its area starts at (0, 0), so
        // its position and scale on screen are accounted for.
        if (!inPopup && engine::Rect(0, 0, size.width, size.height).containsPoint(claimer->convertToNodeSpace(worldPoint))) {
            return true;
        }
    }
    return false;
}

void CommandQueue::putFingerDown(const engine::Vec2& worldPoint) {
    engine::Director* director = engine::Director::getInstance();
    // Kept in view coordinates, because the lift is queued at the same place without looking at
    // the node again.
    fingerAt_ = director->convertToUI(worldPoint);
    director->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, kTouchId, fingerAt_);
    fingerDown_ = true;
}

// Ends or cancels at the last place the finger had, which after a drag is the end of its movement.
void CommandQueue::liftFinger(engine::EventDispatcher::TouchPhase phase) {
    engine::Director::getInstance()->getEventDispatcher()->queueTouch(phase, kTouchId, fingerAt_);
    fingerDown_ = false;
}

void CommandQueue::moveFinger(const engine::Vec2& worldPoint) {
    fingerAt_ = engine::Director::getInstance()->convertToUI(worldPoint);
    engine::Director::getInstance()->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::MOVED,
                                                                       kTouchId, fingerAt_);
}

void CommandQueue::tapCentreOf(const engine::Node* node) {
    const engine::Vec2 centre = NodeFinder::worldCentre(node);
    tapAt(centre.x, centre.y);
}

// Takes world coordinates and queues the whole touch in one go. fingerDown_ stays as it is, so
// endStep has nothing to withdraw; tapByName and dragFrom use putFingerDown instead, as they must
// see who claimed the touch.
void CommandQueue::tapAt(float x, float y) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 viewPoint = director->convertToUI(engine::Vec2(x, y));
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, kTouchId, viewPoint);
    dispatcher->queueTouch(engine::EventDispatcher::TouchPhase::ENDED, kTouchId, viewPoint);
}

void CommandQueue::back() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Press and release are queued as a pair, so the key is not left held down.
    dispatcher->queueKey(true, engine::KeyCode::BACK);
    dispatcher->queueKey(false, engine::KeyCode::BACK);
}

