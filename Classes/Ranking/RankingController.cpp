/*
 * Fetches and keeps the rows of two rankings, the top list and the places around the player's
 * guild, and draws them into cells. topMode_ picks the list to request, and state_ remembers what
 * was asked, so that requestCompleted can tell whether an answer replaces, extends or starts a
 * list. Expansions are sent only while state_ is Idle. A separate request, made anew for each
 * query, looks up the guild of one row. Results and most failures reach the delegate; failures
 * that carry a response body go to the failure router.
 */
#include "Classes/Ranking/RankingController.h"

#include "Classes/API/Ranking.h"
#include "Classes/API/RankingAroundUs.h"
#include "Classes/API/RequestRelease.h"
#include "Classes/API/TeamSearch.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/Ranking/RankingCellNode.h"
#include "Classes/Ranking/RankingControllerDelegate.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kLoadingAnimation = "sam/loading_s/loading_s.sam";
constexpr const char* kLoadingSection = "motion_start";
constexpr float kLoadingHeightAtTop = 0.35f;
constexpr float kLoadingHeightAtBottom = 0.55f;
constexpr int kPodium = 3;

// Accepts null, so a background missing from the layout is passed over.
void show(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

RankingController::RankingController(RankingControllerDelegate* delegate, HomeApiAccessorDelegate* failureRouter)
    : delegate_(delegate), failureRouter_(failureRouter) {
    // Both list requests live as long as the controller and are sent again as needed; the guild
    // request is created only when a row asks for it.
    topRequest_ = new HomeApi::Ranking(this);
    aroundRequest_ = new HomeApi::RankingAroundUs(this);
}

RankingController::~RankingController() {
    // An answer still on its way must find nobody.
    HomeApi::releaseRequest(topRequest_);
    HomeApi::releaseRequest(aroundRequest_);
    HomeApi::releaseRequest(teamInfoRequest_);
}

// --- Requests ---------------------------------------------------------------------------------

void RankingController::sendRequest() {
    if (topMode_) {
        state_ = TopRequested;
        topRequest_->sendRequest(1, kPageSize);
    } else if (!myRows_.empty()) {
        // The rows around the player's guild are fetched once and then kept, so the delegate is
        // called before sendRequest() returns, without a request. The top list is asked for every
        // time.
        state_ = Idle;
        if (delegate_ != nullptr) delegate_->onRankingRequestCompleted();
    } else {
        state_ = AroundRequested;
        aroundRequest_->sendRequest();
    }
}

bool RankingController::sendRequestForExpandTop() {
    if (topMode_ || myRows_.empty() || state_ != Idle) return false;
    // Paging goes by getDBRank(), not by the displayed place. The range ends just before the first
    // kept row and starts at most kPageSize places earlier, never below 1: with a first rank of 5
    // and a page of at least 5, it is 1 to 4.
    const int first = myRows_.front()->getDBRank();
    state_ = ExpandTop;
    topRequest_->sendRequest(first > kPageSize ? first - kPageSize : 1, first > 1 ? first - 1 : 1);
    return true;
}

bool RankingController::sendRequestForExpandBottom() {
    if (topMode_ || myRows_.empty() || state_ != Idle) return false;
    const int last = myRows_.back()->getDBRank();
    state_ = ExpandBottom;
    // The next page starts right after the last kept row: after rank 40 it runs from 41 to 40 +
    // kPageSize.
    topRequest_->sendRequest(last + 1, last + kPageSize);
    return true;
}

bool RankingController::isExpandableTopCell() const {
    // Places remain above unless the first kept row has rank 1. An empty list counts as expandable
    // here, though sendRequestForExpandTop() refuses it.
    return !topMode_ && (myRows_.empty() || myRows_.front()->getDBRank() != 1);
}

bool RankingController::isExpandableBottomCell() const { return !topMode_; }

int RankingController::getTotalRankigData() const { return static_cast<int>(rows().size()); }

Ranker* RankingController::getRankerData(int index) const {
    // Callers may pass any index, such as that of a loading row; null means there is no such row.
    if (index < 0 || index >= getTotalRankigData()) return nullptr;
    return rows()[static_cast<std::size_t>(index)].get();
}

int RankingController::getRankerRank(int index) const {
    const Ranker* row = getRankerData(index);
    return row != nullptr ? row->getDisplayRank() : -1;
}

Ranker* RankingController::sendRequestForTeamInfo(int index) {
    Ranker* row = getRankerData(index);
    if (row == nullptr) return nullptr;
    state_ = TeamInfo;
    // Releasing the previous query first means that only the latest guild lookup can answer. The
    // pointer is still null on the first call.
    HomeApi::releaseRequest(teamInfoRequest_);
    teamInfoRequest_ = new HomeApi::TeamSearch(this);
    teamInfoRequest_->sendPostTeamSearch(row->getTeamId());
    return row;
}

// --- Answers ----------------------------------------------------------------------------------

void RankingController::requestCompleted(HomeApiAccessor* accessor, int status) {
    // The state is saved and cleared before any callback, so the delegate can send the next
    // request from inside its call without having its state overwritten afterwards.
    const ConnectionState state = state_;
    state_ = Idle;
    // teamInfoRequest_ is null until the first lookup; without the second test a null accessor
    // would pass for its answer.
    if (accessor == teamInfoRequest_ && accessor != nullptr) {
        teamInfoCompleted(status, state);
        return;
    }
    if (status != 1) {
        if (delegate_ != nullptr) delegate_->onRankingRequestFailed(status);
        return;
    }
    rankingCompleted(*static_cast<HomeApi::Ranking*>(accessor), state);
}

void RankingController::rankingCompleted(const HomeApi::Ranking& answer, ConnectionState state) {
    const std::size_t before = myRows_.size();
    Rows fetched;
    // The rows are copies, so they stay valid when the request is sent again or released.
    for (const Ranker* row : answer.rankers) fetched.push_back(std::make_unique<Ranker>(*row));
    if (state == ExpandTop) {
        // Earlier places go in front and later ones at the end, which keeps myRows_ in rank order;
        // both expansions rely on its front and back.
        myRows_.insert(myRows_.begin(), std::make_move_iterator(fetched.begin()), std::make_move_iterator(fetched.end()));
    } else if (state == ExpandBottom || state == AroundRequested) {
        myRows_.insert(myRows_.end(), std::make_move_iterator(fetched.begin()), std::make_move_iterator(fetched.end()));
    } else {
        topRows_ = std::move(fetched);
    }
    if (delegate_ == nullptr) return;
    if (state == ExpandTop || state == ExpandBottom) {
        // The delegate learns which end grew and by how many rows: from 20 to 30 rows reports 10,
        // and an empty answer reports 0.
        delegate_->onRankingExpandRequestCompleted(state == ExpandTop, static_cast<int>(myRows_.size() - before));
    } else {
        delegate_->onRankingRequestCompleted();
    }
}

void RankingController::teamInfoCompleted(int status, ConnectionState state) {
    if (status != 1) {
        if (delegate_ != nullptr) delegate_->onTeamInfoRequestFailed();
        return;
    }
    Team* team = teamInfoRequest_->getTeam();
    Ranker* kept = nullptr;
    // The row is looked up again by guild id, since the list may have changed since the query was
    // sent.
    for (const auto& row : rows()) {
        if (team != nullptr && row->getTeamId() == team->getTeamId()) kept = row.get();
    }
    if (kept == nullptr) {
        // With no row to take it, the Team is deleted here; this also covers a null team.
        delete team;
        if (state == TeamInfo && delegate_ != nullptr) delegate_->onTeamInfoRequestFailed();
        return;
    }
    kept->attachTeam(team);
    // The delegate is told only if the lookup was still the latest thing asked; otherwise the
    // guild is attached to its row silently.
    if (state == TeamInfo && delegate_ != nullptr) delegate_->onTeamInfoRequestCompleted(team);
}

void RankingController::requestFailed(HomeApiAccessor* accessor, int code) {
    const ConnectionState state = state_;
    state_ = Idle;
    if (delegate_ == nullptr) return;
    if (accessor != teamInfoRequest_) {
        // A failed list request is reported with its code, a failed guild lookup without one and
        // only while it is still awaited.
        delegate_->onRankingRequestFailed(code);
    } else if (state == TeamInfo) {
        delegate_->onTeamInfoRequestFailed();
    }
}

void RankingController::requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) {
    state_ = Idle;
    // The delegate is not called on this path; only the router hears of the failure.
    if (failureRouter_ != nullptr) failureRouter_->requestFailed(accessor, httpStatus, body);
}

// --- Drawing a row ----------------------------------------------------------------------------

void RankingController::updateCell(RankingCellNode* cell, int index) {
    const int count = getTotalRankigData();
    if (cell == nullptr || count == 0) return;
    const bool expanding = !topMode_ && (state_ == ExpandTop || state_ == ExpandBottom);
    if (expanding && state_ == ExpandTop && index == 0) return drawLoadingRow(cell, true);
    if (expanding && state_ == ExpandBottom && index == count) return drawLoadingRow(cell, false);
    // During an upward expansion the loading row takes index 0 and pushes the data down by one, so
    // cell 1 shows row 0. Downwards, the loading row follows the data at index count and nothing
    // shifts.
    const int row = expanding && state_ == ExpandTop ? index - 1 : index;
    if (const Ranker* ranker = getRankerData(row)) drawRow(cell, *ranker);
}

void RankingController::drawLoadingRow(RankingCellNode* cell, bool top) {
    cell->removeAllChildren();
    engine::SamNode* loading = kiv::createSuperAnimNodeFromFile(kLoadingAnimation, 0);
    if (loading == nullptr) return;
    const engine::Size size = cell->getContentSize();
    loading->setPosition(engine::Vec2(size.width / 2, size.height * (top ? kLoadingHeightAtTop : kLoadingHeightAtBottom)));
    cell->addChild(loading);
    loading->playSection(kLoadingSection, true);
}

void RankingController::drawRow(RankingCellNode* cell, const Ranker& row) {
    // Without an icon id or a sprite frame for it, the button keeps the picture it had.
    if (row.getIconId() != 0 && cell->leaderButton != nullptr) {
        if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(row.getIconId())) {
            for (auto state : {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED,
                               engine::Control::State::SELECTED}) {
                cell->leaderButton->setBackgroundSpriteFrameForState(face, state);
            }
        }
    }
    const int place = row.getDisplayRank();
    // Places up to 3 write the name in nameLabel1, later ones in nameLabel2. The other label is
    // emptied and hidden, so a cell drawn before for another place shows no old name.
    engine::Label* shown = place > kPodium ? cell->nameLabel2 : cell->nameLabel1;
    engine::Label* other = place > kPodium ? cell->nameLabel1 : cell->nameLabel2;
    if (shown != nullptr) {
        shown->setString(row.getTeamName());
        shown->setVisible(true);
    }
    if (other != nullptr) {
        other->setString("");
        other->setVisible(false);
    }
    if (cell->rankLabel != nullptr) cell->rankLabel->setString(std::to_string(place));
    if (cell->scoreLabel != nullptr) cell->scoreLabel->setString(std::to_string(row.getScore()));
    if (cell->teamIdLabel != nullptr) cell->teamIdLabel->setString(std::to_string(row.getTeamId()));
    cell->setLeaderUserId(row.getLeaderUserId());
    if (cell->memberCountLabel != nullptr) {
        cell->memberCountLabel->setString(std::to_string(row.getMemberCount()) + "/" + std::to_string(row.getMemberMaxCount()));
    }
    // All backgrounds are hidden first, so at most one shows after a redraw. The player's own
    // guild gets bgOwn only from place 4 on; at place 2 it shows bg2 like any other guild, and
    // place 0 falls back to bgDefault.
    for (engine::Sprite* background : {cell->bgDefault, cell->bg1, cell->bg2, cell->bg3, cell->bgOwn}) show(background, false);
    const bool own = DataManager::sharedDataManager()->isMyTeam(row.getTeamId());
    if (place > kPodium) {
        show(own ? cell->bgOwn : cell->bgDefault, true);
    } else if (place == 1) {
        show(cell->bg1, true);
    } else if (place == 2) {
        show(cell->bg2, true);
    } else if (place == 3) {
        show(cell->bg3, true);
    } else if (place == 0) {
        show(cell->bgDefault, true);
    }
}
