#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Battle/BattleEnemy.h"
#include "Classes/Battle/BattleRecordTable.h"
#include "Classes/Battle/FrameNumbers.h"
#include "Classes/Battle/PingPong.h"
#include "Classes/DungeonStage.h"
#include "Classes/PopupLayerDelegate.h"
#include "engine/base/Ref.h"
#include "engine/network/WebSocket.h"

namespace engine {
class Array;
class Dictionary;
class FiniteTimeAction;
class Scheduler;
}  // namespace engine

class BattleLayer;
class BattlePlayer;
class BattleTicker;

// The client of one co-operative battle of up to four players. It owns the WebSocket to the
// battle server, signs and sends every request of the battle, handles the server's single
// messages at once and plays its records of timed events as one chain of actions on the battle
// screen, keeps the keep-alive and the no-message watchdog, and holds the battle state that the
// screen and the record-event handlers read and change. Every way out of the battle goes through
// exitFromBattle. Its timers go to the engine scheduler with the controller as target (it is not
// a node). The screen retains it; it does not retain the screen. Main thread only.
class BattleController : public engine::Ref,
                         public engine::network::WebSocket::Delegate,
                         public PopupLayerDelegate {
public:
    enum BattlePhase { ReadySent = 0, HandSelection = 1, Playing = 2 };
    enum ConnectionError {
        NoError = 0,
        WebSocketError = 1,
        JoinFailed = 2,
        ReconnectFailed = 3,
        EntryFailed = 4,
        RaidEntryFailed = 5,
    };
    static constexpr int kParticipants = 4;
    static constexpr int kResurrectionStones = 3;
    static constexpr long kPingPeriodMs = 5000;
    static constexpr long kPingTimeoutMs = 5000;
    static constexpr std::uint64_t kOpenSentinelMs = 10000;
    static constexpr std::uint64_t kRecordSentinelSlackMs = 10000;
    static constexpr std::uint64_t kWaitSentinelSlackMs = 5000;
    static constexpr std::uint64_t kReconnectSentinelMs = 5000;
    // No arming sets the watchdog further ahead than the longest turn and the record's slack.
    static constexpr std::uint64_t kLongestSentinelMs = kiv::battle::FrameNumbers::kLongestTurnMs + kRecordSentinelSlackMs;
    static constexpr float kGameOverExitSeconds = 2.0f;
    static constexpr float kExitFadeSeconds = 0.3f;
    static constexpr int kPopupZOrder = 2000;
    static constexpr const char* kExitScheduleKey = "SCHEDULE_OF_EXIT_FROM_BATTLE";
    static constexpr const char* kWaitingForFellowsHint = "仲間の選択完了をまっているよ！";

    // Allocated without throwing and initialised; autoreleased, or null.
    static BattleController* create();

    BattleController();
    ~BattleController() override;

    // Schedules the per-frame watchdog check.
    virtual bool init();
    virtual void connectToServer();
    void onOpen(engine::network::WebSocket* socket) override;
    void onMessage(engine::network::WebSocket* socket, const engine::network::WebSocket::Data& data) override;
    void onClose(engine::network::WebSocket* socket) override;
    void onError(engine::network::WebSocket* socket, engine::network::WebSocket::ErrorCode error) override;
    virtual void onDying();
    virtual void gameover();
    virtual bool sendEntry();
    virtual bool sendJoin();
    virtual void sendRetire();
    virtual bool sendTargetting(int enemyIndex);
    virtual bool sendKivChoice(int playerIndex, int handSlot, bool useSkill);
    virtual void sendReadyForDistribute();
    virtual void sendReadyForBattle();
    virtual void sendResurrect();
    virtual bool sendVorl(const std::string& phrase, int y);
    virtual bool sendYell(int target, int point);
    virtual bool sendSkip();
    virtual bool sendReconnect();
    virtual bool sendEntryWithParty();
    virtual void playRecord(engine::Array* record);
    virtual void addRecord(std::vector<engine::FiniteTimeAction*>& actions, engine::Dictionary* event);
    virtual void disconnectByStageClear();
    virtual void exitFromBattle(std::string layoutName);
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    virtual BattlePlayer* getMySelf();
    virtual int getMyId();
    virtual BattlePlayer* getPlayer(int playerIndex);
    virtual void setPlayers(engine::Array* players);

    // --- The screen and the stage -----------------------------------------------------------------
    // Stores the view and wires the continue dialog and the menu page to the requests.
    void setView(BattleLayer* view);
    BattleLayer* getView() const { return view; }
    void setStage(const Dungeon::Stage& value) { stage = value; }
    Dungeon::Stage getStage() const { return stage; }
    int getPhase() const { return phase; }
    void setPhase(int value) { phase = value; }
    engine::network::WebSocket* getWebSocket() const { return socket.get(); }
    int getError() const { return error; }
    void setError(int value) { error = value; }
    bool isCleared() const { return cleared; }
    const std::vector<kiv::battle::BattleEnemy>& getEnemies() const { return enemies; }
    kiv::battle::PingPong& getPingPong() { return pingPong; }
    std::uint64_t getSentinelDeadline() const { return sentinelDeadline; }
    int getReservedYellPoint() const { return reservedYellPoint; }

    engine::Scheduler* getScheduler() const;
    void schedule(engine::SEL_SCHEDULE selector, float interval);
    void scheduleOnce(engine::SEL_SCHEDULE selector, float delay);
    void unschedule(engine::SEL_SCHEDULE selector);
    void playBossBGM(float);
    void onSkipButtonTapped();

    // Sends one request: adds "timestamp" and "player_id", signs the body and sends the frame.
    // False, sending nothing, without an open socket or when the body cannot be signed.
    bool send(engine::Dictionary* request);
    bool sendPing(long sequence);

    // --- Single messages (the handlers of kiv::battle::event call these) ----------------------------
    void playSingleEvent(engine::Dictionary* message);
    void updateVirtualCurrency(const engine::Dictionary* vc);
    void updateStamina(const engine::Array* participants);
    void setReservedYellPoint(int playerIndex, int point);
    // Shows the error popup above the battle screen with the controller as its delegate.
    void addPopupLayerToLayerAsChild(std::string title, std::string body);
    // Stops the keep-alive and the watchdog, sets the error and shows the popup whose button
    // leaves the battle by it, then closes the socket.
    void failConnection(int errorCode, const std::string& title, const std::string& body);

    // --- Records ----------------------------------------------------------------------------------
    // The record table's first entry of that name, or null; from the controller's own copy of
    // the table, made on first use.
    static const BattleRecordTable::Entry* getEvent(const std::string& name);
    void setEnemies(const engine::Array* enemyStates);
    void updateHands(const engine::Array* hands);
    void setTickerMessagesAfterSelect(const std::vector<std::string>& messages) { tickerMessagesAfterSelect = messages; }
    const std::vector<std::string>& getTickerMessagesAfterSelect() const { return tickerMessagesAfterSelect; }
    // True when the user id was not known yet.
    bool addKnownPlayerId(int userId) { return knownPlayerIds.insert(userId).second; }
    void updateTargetMark(int enemyIndex, int clientOrder);
    int getRecordChainTag() const { return recordChainTag; }

    // --- Keep-alive, watchdog, reconnection -----------------------------------------------------
    void startPingPong();
    void stopPinging();
    void onPong(const engine::Dictionary* pong);
    void onPingTimeout();
    void invokeSentinelAfter(std::uint64_t milliseconds);
    // Switches the watchdog off until it is armed again.
    void disarmSentinel() { sentinelDeadline = 0; }
    void sentinel(float);
    void setReconnectConfirmVisible(bool visible);
    void reconnect();

    // The state the record-event handlers read and write directly.
    std::array<BattlePlayer*, kParticipants> players{};  // retained, by server index
    std::vector<kiv::battle::BattleEnemy> enemies;
    int turnCount = 0;
    int coin = 0;
    int exp = 0;
    int material = 0;
    bool beginnerMode = false;

private:
    void sendFirstRequest();
    void showStamina();
    bool sendRequest(const char* name);
    void handleFrame(const std::string& text);
    void handleConnectionError(engine::network::WebSocket* socket, engine::network::WebSocket::ErrorCode error);
    // A socket error or a close the client did not ask for: the reconnect confirmation.
    void onConnectionLost();
    void moveSightOnTargetting(int enemyIndex);
    void showTargetSights();
    void showChoiceTicker();
    BattleTicker* localTicker() const;
    void scheduleExitAfterGameOver();
    engine::FiniteTimeAction* recordEndAction(bool holdsDistribute);
    void runRecordChain(const std::vector<engine::FiniteTimeAction*>& actions);
    void purgeUnusedCaches();
    void onYellSent(int target);
    int yellCost(int target, int point);

    BattleLayer* view = nullptr;
    Dungeon::Stage stage;
    int phase = ReadySent;
    kiv::battle::PingPong pingPong;
    std::unique_ptr<engine::network::WebSocket> socket;
    int error = NoError;
    bool cleared = false;
    std::vector<std::string> tickerMessagesAfterSelect;
    int reservedYellPoint = 0;
    int recordChainTag = 0;
    std::set<int> knownPlayerIds;
    std::uint64_t sentinelDeadline = 0;
    bool exiting = false;
    bool over = false;              // the game over has begun
    bool closingOnPurpose = false;  // the client itself is closing the socket
};
