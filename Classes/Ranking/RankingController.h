#pragma once

#include <deque>
#include <memory>

#include "Classes/API/HomeApiAccessorDelegate.h"
#include "Classes/API/Ranker.h"

namespace HomeApi {
class Ranking;
class RankingAroundUs;
class TeamSearch;
}  // namespace HomeApi

class RankingCellNode;
class RankingControllerDelegate;

// The guild ranking's requests and rows: the top ranks, and the ranks around the player's own
// guild, which grow by 50 at either end. One request at a time: a new one needs the idle state.
// The answers' failures that move to other screens (no answer, 495 to 499, 503) go to the router.
// Main thread only.
class RankingController final : public HomeApiAccessorDelegate {
public:
    enum ConnectionState { Idle = 0, TopRequested = 1, AroundRequested = 2, ExpandTop = 3, ExpandBottom = 4, TeamInfo = 5 };
    static constexpr int kPageSize = 50;

    // Neither is owned.
    RankingController(RankingControllerDelegate* delegate, HomeApiAccessorDelegate* failureRouter);
    ~RankingController();
    RankingController(const RankingController&) = delete;
    RankingController& operator=(const RankingController&) = delete;

    void setTopXRankingMode(bool top) { topMode_ = top; }
    bool isTopXRankingMode() const { return topMode_; }
    ConnectionState getConnectionState() const { return state_; }

    void sendRequest();
    // Around mode only, with rows and idle; false when nothing was sent.
    bool sendRequestForExpandTop();
    bool sendRequestForExpandBottom();
    bool isExpandableTopCell() const;
    bool isExpandableBottomCell() const;
    int getTotalRankigData() const;
    // -1 outside the rows.
    int getRankerRank(int index) const;
    // Null outside the rows.
    Ranker* getRankerData(int index) const;
    // Null, sending nothing, when there is no such row.
    Ranker* sendRequestForTeamInfo(int index);
    void updateCell(RankingCellNode* cell, int index);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) override;

private:
    using Rows = std::deque<std::unique_ptr<Ranker>>;

    const Rows& rows() const { return topMode_ ? topRows_ : myRows_; }
    void rankingCompleted(const HomeApi::Ranking& answer, ConnectionState state);
    void teamInfoCompleted(int status, ConnectionState state);
    void drawLoadingRow(RankingCellNode* cell, bool top);
    void drawRow(RankingCellNode* cell, const Ranker& row);

    RankingControllerDelegate* delegate_;         // not owned
    HomeApiAccessorDelegate* failureRouter_;      // not owned
    HomeApi::Ranking* topRequest_ = nullptr;      // owned
    HomeApi::RankingAroundUs* aroundRequest_ = nullptr;  // owned
    HomeApi::TeamSearch* teamInfoRequest_ = nullptr;     // owned
    bool topMode_ = false;
    ConnectionState state_ = Idle;
    Rows myRows_;
    Rows topRows_;
};
