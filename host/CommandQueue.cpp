#include "host/CommandQueue.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"
#include "host/HostBattleEntry.h"
#include "host/HostGuildFounding.h"
#include "host/NodeFinder.h"
#include "host/ScreenReporter.h"
#include "Classes/SaveDataManager.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SwitchCommand.h"

namespace {

constexpr double kDefaultHoldSeconds = 30;
constexpr int kTouchId = 0;

// A word that reads whole as a number.
bool isNumber(const std::string& word) {
    if (word.empty()) return false;
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
}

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
    return at < line.size() ? line.substr(at + 1) : "";
}

}  // namespace

std::optional<int> CommandQueue::runReady() {
    while (!lines_.empty()) {
        const Outcome outcome = run(lines_.front());
        if (outcome == Outcome::Held) return std::nullopt;
        if (outcome == Outcome::GaveUp) return kNotReachedStatus;
        lines_.pop_front();
        heldSince_.reset();
        typingBox_ = nullptr;
        signedInCommand_.reset();
        // One input per frame, so that the next command sees what it did.
        if (outcome == Outcome::DoneWithInput) return std::nullopt;
    }
    return std::nullopt;
}

CommandQueue::Outcome CommandQueue::run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command)) return Outcome::Done;
    engine::Application* application = engine::Application::getInstance();
    if (command == "tap") {
        std::string first;
        words >> first;
        if (!isNumber(first)) return first.empty() ? Outcome::Done : tapByName(first);
        float y = 0;
        if (!(words >> y)) {
            std::fprintf(stderr, "kiv_host: tap needs X and Y, or a NAME\n");
            return Outcome::Done;
        }
        tapAt(std::strtof(first.c_str(), nullptr), y);
        return Outcome::DoneWithInput;
    }
    if (command == "type") {
        std::string name;
        if (!(words >> name)) {
            std::fprintf(stderr, "kiv_host: type needs NAME and TEXT\n");
            return Outcome::Done;
        }
        return typeInto(name, restAfterWords(line, 2));
    }
    if (command == "wait") {
        std::string screen;
        std::string limit;
        words >> screen >> limit;
        const double seconds = limit.empty() ? kDefaultHoldSeconds : std::strtod(limit.c_str(), nullptr);
        if (screen.empty() || (!limit.empty() && (!isNumber(limit) || seconds < 0))) {
            std::fprintf(stderr, "kiv_host: wait needs SCREEN and, if any, SECONDS\n");
            return Outcome::Done;
        }
        return waitFor(screen, seconds);
    }
    if (command == "battle") {
        std::string stage;
        words >> stage;
        return enterBattle(stage);
    }
    if (command == "guild") return foundGuild(restAfterWords(line, 1));
    if (command == "back") {
        back();
        return Outcome::DoneWithInput;
    }
    if (command == "bg") {
        application->applicationDidEnterBackground();
    } else if (command == "fg") {
        application->applicationWillEnterForeground();
    } else if (command == "switch") {
        switchFailure(restAfterWords(line, 1));
    } else if (command == "dump") {
        std::fputs(engine::testing::dumpTree().c_str(), stdout);
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "kiv_host: unknown command: %s\n", echoOf(command).c_str());
    }
    return Outcome::Done;
}

CommandQueue::Outcome CommandQueue::holdUntil(double seconds, const std::string& giveUpMessage) {
    const Clock::time_point now = Clock::now();
    if (!heldSince_) heldSince_ = now;
    if (now - *heldSince_ < std::chrono::duration<double>(seconds)) return Outcome::Held;
    std::fprintf(stderr, "%s\n", giveUpMessage.c_str());
    return Outcome::GaveUp;
}

CommandQueue::Outcome CommandQueue::tapByName(const std::string& name) {
    engine::Node* node = NodeFinder::frontMostVisible(name);
    if (!readyForInput(node)) return holdUntil(kDefaultHoldSeconds, "tap: " + name + " not found");
    tapCentreOf(node);
    return Outcome::DoneWithInput;
}

CommandQueue::Outcome CommandQueue::typeInto(const std::string& name, const std::string& text) {
    engine::EditBox* box = NodeFinder::editBoxUnder(NodeFinder::frontMostVisible(name));
    if (box != nullptr && box == typingBox_ && box->isEditing()) {
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = utf8CharacterLength(static_cast<unsigned char>(text[i]));
            box->insertText(text.substr(i, length));
            i += length;
        }
        box->pressReturn();
        return Outcome::DoneWithInput;
    }
    typingBox_ = nullptr;
    if (readyForInput(box)) {
        // The tap opens the editing session in the next frame; a tap that opened none is made again.
        tapCentreOf(box);
        typingBox_ = box;
    }
    return holdUntil(kDefaultHoldSeconds, "type: " + name + " not found");
}

CommandQueue::Outcome CommandQueue::waitFor(const std::string& screen, double seconds) {
    if (ScreenReporter::current() == screen && ScreenReporter::takesInput()) return Outcome::Done;
    return holdUntil(seconds, "wait: " + screen + " not reached");
}

CommandQueue::Outcome CommandQueue::enterBattle(const std::string& stage) {
    if (!signedInCommand_) {
        char* end = nullptr;
        const long stageId = std::strtol(stage.c_str(), &end, 10);
        if (stage.empty() || *end != '\0' || stageId <= 0 || stageId > 1000000) {
            std::fprintf(stderr, "kiv_host: battle needs a STAGE id\n");
            return Outcome::Done;
        }
        signedInCommand_ = std::make_unique<HostBattleEntry>(static_cast<int>(stageId));
        signedInCommand_->start();
    }
    return holdSignedInCommand("battle: " + stage + " not entered");
}

CommandQueue::Outcome CommandQueue::foundGuild(const std::string& name) {
    if (!signedInCommand_) {
        if (name.empty()) {
            std::fprintf(stderr, "kiv_host: guild needs a NAME\n");
            return Outcome::Done;
        }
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
    if (parsed->isBattle() && player <= 0) {
        std::fprintf(stderr, "kiv_host: switch battle needs a signed-in player\n");
        return;
    }
    sandbox::SwitchCommand::apply(*parsed, ownSandbox_->statusSwitch(), ownSandbox_->battle().switches(), player);
    std::fprintf(stderr, "%s\n", sandbox::SwitchCommand::describe(*parsed).c_str());
}

bool CommandQueue::readyForInput(const engine::Node* node) {
    return node != nullptr && NodeFinder::isSettled(node) && ScreenReporter::takesInput();
}

void CommandQueue::tapCentreOf(const engine::Node* node) {
    const engine::Vec2 centre = NodeFinder::worldCentre(node);
    tapAt(centre.x, centre.y);
}

void CommandQueue::tapAt(float x, float y) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 viewPoint = director->convertToUI(engine::Vec2(x, y));
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, kTouchId, viewPoint);
    dispatcher->queueTouch(engine::EventDispatcher::TouchPhase::ENDED, kTouchId, viewPoint);
}

void CommandQueue::back() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->queueKey(true, engine::KeyCode::BACK);
    dispatcher->queueKey(false, engine::KeyCode::BACK);
}
