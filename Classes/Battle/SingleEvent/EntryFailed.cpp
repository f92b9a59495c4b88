/*
 * Turns a refused entry into an error code, a title and a text for the controller's
 * failConnection. The "via" of the message chooses one of three tables, because a status does not
 * mean the same in each: -2 is a full battle for a join or a raid, but a lack of stamina for a
 * plain entry.
 */
#include "Classes/Battle/SingleEvent/EntryFailed.h"

#include <string>

#include "Classes/Battle/BattleController.h"
#include "engine/base/Dictionary.h"

namespace kiv::battle::event {

namespace {

struct Refusal {
    int error;
    std::string title;
    std::string body;
};

// The general text stands unless a known status replaces it.
Refusal joinRefusal(int status) {
    const char* body = "乱入できませんでした";
    if (status == -4) body = "スタミナが足りません";
    if (status == -3) body = "ボスバトル中です\nボスバトルは乱入できません";
    if (status == -2) body = "戦闘の参加可能人数が上限に達しています";
    if (status == -1) body = "戦闘がすでに終了しています";
    return {BattleController::JoinFailed, "乱入に失敗しました", body};
}

Refusal raidRefusal(int status) {
    const char* body = "戦闘を開始できませんでした";
    if (status == -4) body = "スタミナが足りません";
    if (status == -3) body = "バトルが終了しました";
    if (status == -2) body = "戦闘の参加可能人数が上限に達しています";
    if (status == -1) body = "戦闘がすでに終了しています";
    return {BattleController::RaidEntryFailed, "", body};
}

Refusal entryRefusal(int status) {
    const char* body = "戦闘を開始できませんでした";
    if (status == -3) body = "バトルが終了しました";
    if (status == -2) body = "スタミナが足りません";
    return {BattleController::EntryFailed, "", body};
}

// A room entry shares the join texts. An unknown or empty "via" counts as a plain entry.
Refusal refusalOf(const std::string& via, int status) {
    if (via == "join" || via == "join_via_room") return joinRefusal(status);
    if (via == "join_via_raid") return raidRefusal(status);
    return entryRefusal(status);
}

}  // namespace

void EntryFailed::run(BattleController* controller, engine::Dictionary* message) {
    const Refusal refusal = refusalOf(message->stringValue("via"), message->intValue("status"));
    controller->failConnection(refusal.error, refusal.title, refusal.body);
}

}  // namespace kiv::battle::event
