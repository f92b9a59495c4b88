#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The tutorial as a person plays it at scripts/play, as kiv_host commands: a new player's name
// and starter, the scripted battle guide by guide, the result and the guild join; and what
// kiv_sandbox writes of it on its standard error.
namespace e2etest::tutorial {

// The label of the guide overlay that opens the third wave ("tutorial/T100_0900").
inline constexpr const char* kThirdWaveGuide = "仲間と一緒に戦おう";

// From the title of a first launch to the battle: the name, then the second starter.
inline std::string newPlayerToBattle(const std::string& name) {
    return "tap nextButton\nwait TutorialInputNameLayer 120\ntype userNameInputNode " + name +
           "\ntap okButton\ntap confirmOkButton\nwait TutorialMonsterSelectLayer 60\n"
           "tap monsterBack2\ntap decideButton\ntap confirmOkButton\nwait TutorialBattleLayer 60\n";
}

// The battle from its start until the third wave's guide shows. A guide that waits for a tap
// takes one after two seconds (a finger held on it that long, as a reader's tap comes); one that
// asks for something else is waited for by its text first: the player's own unit, a unit to
// defend with, the vorl button and its greeting (button 5 of the first page), a finger held on
// the first unit for its info, the second unit flicked up.
inline const char* const kBattleToThirdWave =
    "drag T100_0050 0 0 2\ndrag T100_0100 0 0 2\ndrag T100_0110 0 0 2\n"
    "expect 光っているユニットをタップしよう\ntap playerLayer/hand1\n"
    "drag T100_0210 0 0 2\nexpect ユニットを選んで身を守ろう\ntap playerLayer/hand1\n"
    "drag T100_0250 0 0 2\ndrag T100_0400 0 0 2\ndrag T100_0510 0 0 2\n"
    "expect ボールボタンをタップしてみよう\ntap vorlButton\n"
    "expect 「よろしく！」を選んであいさつしよう\ntap vorlPhraseButton 5\n"
    "expect ユニットを長押しすると詳しく見られるよ\ndrag playerLayer/hand1 0 0 1\n"
    "drag T100_0600 0 0 2\nexpect 2番目のユニットを上にはじいてスキル発動！\ndrag playerLayer/hand2 0 300\n"
    "drag T100_0610 0 0 2\nexpect 仲間と一緒に戦おう\n";

// From the third wave's guide to the result: a unit chosen, the boss's wave, whose choice counts
// only a second after its guide shows, and the skip button twice.
inline const char* const kThirdWaveToResult =
    "drag T100_0900 0 0 2\nexpect 好きなユニットを選ぼう\ntap playerLayer/hand1\n"
    "drag T100_0910 0 0 2\nexpect ボスにはよく狙って選ぼう\nsleep 2\ntap playerLayer/hand1\n"
    "expect スキップボタンで時間を進められるよ\ntap skipButton\n"
    "expect もう一度スキップしよう\ntap skipButton\nwait TutorialDungeonEarnLayer 60\n";

// The result's level-up popup closed, which leads to the guild join.
inline const char* const kResultToGuildJoin = "tap okButton\nwait TutorialGuildJoinLayer 60\n";

// The recommended guild joined, the tutorial over: the login and its bonuses lead home.
inline const char* const kGuildJoinToHome =
    "tap recommendedGuildButton\ntap popupOkButton\nwait LoginLayer 30\n"
    "wait SpecialLoginBonusLayer 60\ntap okButton\nwait LoginBonusLayer 30\ntap okButton\nwait HomeLayer 30\n";

// The words after `lead` on each line of the sandbox's standard error that starts with it.
inline std::vector<std::string> linesAfter(const std::string& errors, const std::string& lead) {
    std::vector<std::string> found;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(lead, 0) == 0) found.push_back(line.substr(lead.size()));
    }
    return found;
}

// The user id of the first registration the sandbox wrote, 0 when none.
inline int registeredUserId(const std::string& errors) {
    const std::vector<std::string> registered = linesAfter(errors, "registered: user_id ");
    return registered.empty() ? 0 : std::atoi(registered.front().c_str());
}

// The partner that registration named, empty when none.
inline std::string registeredPartner(const std::string& errors) {
    const std::vector<std::string> registered = linesAfter(errors, "registered: user_id ");
    const std::size_t at = registered.empty() ? std::string::npos : registered.front().find(" partner ");
    return at == std::string::npos ? "" : registered.front().substr(at + 9);
}

// The steps the player reported, in the order the sandbox heard them.
inline std::vector<std::string> reportedSteps(const std::string& errors, int userId) {
    return linesAfter(errors, "tutorial step: user_id " + std::to_string(userId) + " ");
}

}  // namespace e2etest::tutorial
