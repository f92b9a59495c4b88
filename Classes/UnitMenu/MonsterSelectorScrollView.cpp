/*
 * Shows the player's units as a sorted, scrollable grid and turns touches into choices. setKivs
 * moves pooled cells into the container, binds each to its box position, ranks them and lays them
 * out; setOrder repeats only the ranking and layout. cells_ holds the cells in display order,
 * cellsByIndex_ the same unit cells by box position, and a cell's tag links the two. Touches pass
 * through the tap and long-press checks to the handler of the current mode, which updates picks or
 * roles and tells the delegate.
 */
#include "Classes/UnitMenu/MonsterSelectorScrollView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/ScrollSlider.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/CellPrefetcher.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSelectorCellCache.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSelectorRemoveButtonCell.h"
#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"

namespace {

constexpr float kSliderWidth = 8;
constexpr float kSliderRightMargin = 11;
constexpr float kSideMargin = 20;
constexpr float kGridPadding = 44;
constexpr float kCellGap = 5;
constexpr float kCompactBelowTop = 50;
constexpr int kRemoveCellZOrder = 100;
constexpr int kRemoveCellTag = 0;
// How many cells ahead a pass over a full box asks for the part of a cell it reads (a cell's
// first touch there comes mostly from the shared cache or from memory).
constexpr std::size_t kReadAhead = 8;

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

// Tags are box positions plus one: the cell of position 4 has tag 5, and the remove cell with tag
// 0 gives -1.
int boxIndexOf(const engine::Node* cell) { return cell->getTag() - 1; }

// A cell that another node holds, with its box position.
struct CellMove {
    engine::Node* parent;
    const engine::Node* cell;
    std::size_t index;
};

using Moves = std::vector<CellMove>::iterator;

// std::less orders pointers into unrelated objects reliably, which a plain < does not promise. The
// box position is left out, so equal entries are the same cell listed more than once.
bool byParentThenCell(const CellMove& a, const CellMove& b) {
    return std::less<>()(a.parent, b.parent) || (a.parent == b.parent && std::less<>()(a.cell, b.cell));
}

// The moves of `cell` in a parent's group sorted by cell: looked for first at the two places
// where a parent that took its cells in address order, or in the reverse order, has its next
// one, then searched for.
std::pair<Moves, Moves> movesOf(Moves group, Moves groupEnd, const engine::Node* cell, Moves after, Moves before) {
    for (Moves hint : {after, before}) {
        // The range test comes first because groupEnd stands for "no hint" and must not be read.
        if (hint < group || hint >= groupEnd || hint->cell != cell) continue;
        // A cell listed twice has neighbouring entries, so the match is widened to both sides to
        // return them all.
        Moves first = hint;
        Moves last = std::next(hint);
        while (first != group && std::prev(first)->cell == cell) --first;
        while (last != groupEnd && last->cell == cell) ++last;
        return {first, last};
    }
    // The index of 0 is a filler, as the comparison ignores it.
    const CellMove key{group->parent, cell, 0};
    return std::equal_range(group, groupEnd, key, byParentThenCell);
}

// The box positions of the moving cells in the order their parents give them up: parent by
// parent, each from the back of its child list, where it finds and erases a child at once.
std::vector<std::size_t> givingUpOrder(std::vector<CellMove>& moving) {
    // Pooled cells are made in box order, one after another, so they mostly come sorted already.
    if (!std::is_sorted(moving.begin(), moving.end(), byParentThenCell)) {
        std::sort(moving.begin(), moving.end(), byParentThenCell);
    }
    std::vector<std::size_t> order;
    order.reserve(moving.size());
    // Each round handles the cells of one parent, which the sort has put side by side.
    for (auto group = moving.begin(); group != moving.end();) {
        engine::Node* parent = group->parent;
        const auto groupEnd =
            std::find_if(group, moving.end(), [parent](const CellMove& m) { return m.parent != parent; });
        const std::vector<engine::Node*>& siblings = parent->getChildren();
        Moves after = groupEnd;
        Moves before = groupEnd;
        // Nothing is removed yet: this only reads the child list, so it stays valid during the
        // loop. adoptCells does the moving afterwards in the order found here.
        for (auto sibling = siblings.rbegin(); sibling != siblings.rend(); ++sibling) {
            const auto [first, last] = movesOf(group, groupEnd, *sibling, after, before);
            for (auto match = first; match != last; ++match) order.push_back(match->index);
            if (first != last) {
                // Sets the guesses for the next sibling. With cells A, B, C in address order and B
                // just matched, after points to C and before to A; at the first entry there is no
                // before, so groupEnd marks it.
                after = last;
                before = first != group ? std::prev(first) : groupEnd;
            }
        }
        group = groupEnd;
    }
    return order;
}

}  // namespace

MonsterSelectorScrollView* MonsterSelectorScrollView::create() {
    return engine::create<MonsterSelectorScrollView>(engine::Size::ZERO);
}

void MonsterSelectorScrollView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Set on loading, so a host that wants another limit has to set it after the layout is loaded.
    maxSelectCount_ = kDefaultMaxSelect;
    slider_ = ScrollSlider::create(this, kSliderWidth);
    // The grid works without a slider; adjustSliderFrameTopAndBottomInsets then does nothing.
    if (slider_ == nullptr) return;
    slider_->setPosition(engine::Vec2(getViewSize().width - kSliderRightMargin, 0));
    addChild(slider_);
}

// Takes effect at the next layout of the cells; nothing is moved here.
void MonsterSelectorScrollView::setInternalMargin(float top, float bottom) {
    topMargin_ = top;
    bottomMargin_ = bottom;
}

void MonsterSelectorScrollView::adjustSliderFrameTopAndBottomInsets(int top, int bottom) {
    if (slider_ != nullptr) slider_->adjustSliderFrameTopAndBottomInsets(top, bottom);
}

// --- Filling and sorting ---------------------------------------------------------------------

void MonsterSelectorScrollView::removeCellsExcept(const std::vector<MonsterSelectorCell*>& kept) {
    engine::Node* container = getContainer();
    // A copy, because removeChild changes the container's own list while this loop runs.
    const std::vector<engine::Node*> children = container->getChildren();
    if (!children.empty()) {
        std::vector<const engine::Node*> keptInOrder(kept.begin(), kept.end());
        std::sort(keptInOrder.begin(), keptInOrder.end(), std::less<>());
        // From the back, where the engine's child list gives a node up cheapest.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            // Children that are no cells stay in the container.
            if (dynamic_cast<MonsterSortableCell*>(*child) == nullptr) continue;
            if (!std::binary_search(keptInOrder.begin(), keptInOrder.end(), *child, std::less<>())) {
                // The remove cell, the empty places and the cells read outside the pool go too, as
                // they are not among the kept ones; setKivs adds them anew. The cleanup flag also
                // stops their actions.
                container->removeChild(*child, true);
            }
        }
    }
    // Both lists may now point to removed cells, so they are emptied before anything can use them.
    cells_.clear();
    cellsByIndex_.clear();
}

// Brings every pooled cell into this container and calls placed once for each position that has
// one. Cells already here or without a parent are done at once; those held by another grid wait
// until all are known, so that each parent can give them up in its cheapest order. The calls
// therefore do not come in box order.
void MonsterSelectorScrollView::adoptCells(const std::vector<MonsterSelectorCell*>& pooled,
                                           const std::function<void(std::size_t)>& placed) {
    engine::Node* container = getContainer();
    // The cells another node holds, with their box positions.
    std::vector<CellMove> moving;
    for (std::size_t i = 0; i < pooled.size(); ++i) {
        if (i + kReadAhead < pooled.size()) __builtin_prefetch(pooled[i + kReadAhead]);
        MonsterSelectorCell* cell = pooled[i];
        if (cell == nullptr) continue;
        engine::Node* parent = cell->getParent();
        if (parent == container) {
            placed(i);
        } else if (parent == nullptr) {
            container->addChild(cell);
            placed(i);
        } else {
            moving.push_back({parent, cell, i});
        }
    }
    const std::vector<std::size_t> order = givingUpOrder(moving);
    std::vector<MonsterSelectorCell*> inOrder(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) inOrder[k] = pooled[order[k]];
    const CellPrefetcher prefetcher(inOrder);
    for (std::size_t k = 0; k < order.size(); ++k) {
        prefetcher.before(k);
        MonsterSelectorCell* cell = pooled[order[k]];
        // A cell listed at two positions has already moved when its second turn comes; it is then
        // only reported again.
        if (cell->getParent() != container) {
            // Keeps the cell alive between the two parents, since leaving the old one drops that
            // parent's reference.
            cell->retain();
            cell->removeFromParent();
            container->addChild(cell);
            cell->release();
        }
        placed(order[k]);
    }
}

// Sets what depends on the place and the deck: role, selection, new mark, tag, text and rank. It
// needs kivs_, cellsByIndex_ and the current order to be set already, and in the role mode
// roledKivIndexes_ too, all of which setKivs does beforehand.
void MonsterSelectorScrollView::bindCell(int index, MonsterSelectorCell* cell, bool pooled,
                                         const std::vector<kiv::Kiv*>& deck) {
    kiv::Kiv* unit = kivs_[static_cast<std::size_t>(index)];
    // Moving stopped what the cell ran in its last grid, so its marks are set now.
    if (pooled) cell->clearAllStatus();
    // An empty place is not looked up, so a null in the deck cannot match it.
    const auto slot = unit != nullptr ? std::find(deck.begin(), deck.end(), unit) : deck.end();
    if (mode_ == kRole && slot != deck.end()) {
        // The place in the deck is the role: the first unit gets 0 and the leader mark, the third
        // gets 2 and that number.
        const int role = static_cast<int>(slot - deck.begin());
        cell->setHighlighted(true);
        roledKivIndexes_[static_cast<std::size_t>(role)] = index;
        cell->setRoleIndex(role);
    }
    cell->setSelected(slot != deck.end());
    cell->setIsNew(DataManager::sharedDataManager()->isNewKivIndex(index));
    // Has to come before the ranking, because the default order reads the tag.
    cell->setTag(index + 1);
    cellsByIndex_[static_cast<std::size_t>(index)] = cell;
    cell->displaySortData();
    rankForSorting(cell);
}

// Fills the grid for a new list. Pooled cells are fetched before the old ones are removed, so that
// removeCellsExcept knows which may stay, and the order is set before any cell is bound, because
// binding already writes the text and computes the rank.
void MonsterSelectorScrollView::setKivs(const std::vector<kiv::Kiv*>& kivs, int order) {
    const std::int64_t started = engine::clock::nowUnixMs();
    MonsterSelectorCellCache* cache = MonsterSelectorCellCache::getInstance();
    // The pooled cells of the units; those already in this grid stay where they are.
    const std::vector<MonsterSelectorCell*> pooled = cache->getCells(kivs);
    removeCellsExcept(pooled);
    useOrder(order);
    sortBuffer_.clear();
    kivs_ = kivs;
    if (mode_ == kRole) roledKivIndexes_.resize(kRoleCount, kNoIndex);
    cellsByIndex_.assign(kivs.size(), nullptr);
    const std::vector<kiv::Kiv*> deck = player()->getCurrentDeckKivs();
    // Each cell is bound as soon as it is in place, while it is still at hand.
    adoptCells(pooled, [&](std::size_t i) { bindCell(static_cast<int>(i), pooled[i], true, deck); });
    // The remove cell is ranked with the others but not entered in cellsByIndex_, so the mark and
    // pick methods do not meet it.
    if (mode_ == kRemoveButton) {
        if (MonsterSelectorRemoveButtonCell* remove = MonsterSelectorRemoveButtonCell::create()) {
            getContainer()->addChild(remove, kRemoveCellZOrder, kRemoveCellTag);
            rankForSorting(remove);
        }
    }
    // One cell for each null in the list; fewer come back when the layout cannot be read.
    const std::vector<MonsterSelectorCell*> emptyPlaces =
        cache->takeEmptyPlaces(static_cast<std::size_t>(std::count(kivs.begin(), kivs.end(), nullptr)));
    auto nextEmptyPlace = emptyPlaces.begin();
    for (std::size_t i = 0; i < kivs.size(); ++i) {
        if (pooled[i] != nullptr) continue;
        MonsterSelectorCell* cell = nullptr;
        if (kivs[i] != nullptr) {
            cell = cache->loadCell();
        } else if (nextEmptyPlace != emptyPlaces.end()) {
            cell = *nextEmptyPlace++;
        }
        // The place then has no cell and its entry in cellsByIndex_ stays null, which is why later
        // loops test for it.
        if (cell == nullptr) continue;
        getContainer()->addChild(cell);
        bindCell(static_cast<int>(i), cell, false, deck);
    }
    // The sort texts are shown already: what is left is the places.
    sortRankedCells();
    // False, because bindCell has already written the texts.
    layOutCells(false);
    QVLogger::log(QVLogger::Debug, "%s:%d %ldmsec", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<long>(engine::clock::nowUnixMs() - started));
}

// The same cells stay in the container with their marks and picks; only their rank, text and
// position change. The view also goes back to the top.
void MonsterSelectorScrollView::setOrder(int order) {
    useOrder(order);
    sortBuffer_.clear();
    for (MonsterSortableCell* cell : cells_) rankForSorting(cell);
    sortRankedCells();
    layOutCells(true);
}

// The order is static and shared by the cells of all grids, so a grid sets it again before it
// ranks its cells or writes their texts.
void MonsterSelectorScrollView::useOrder(int order) {
    order_ = order;
    MonsterSortableCell::setCurrentOrder(static_cast<MonsterSortableCell::Order>(order));
}

void MonsterSelectorScrollView::rankForSorting(MonsterSortableCell* cell) {
    // The keys are read once per cell, not once per comparison; the order is cmpCell's. The
    // buffer stays between orders, so that sorting again allocates nothing.
    sortBuffer_.emplace_back(MonsterSortableCell::rank(cell->getSortKeys(), MonsterSortableCell::getCurrentOrder()), cell);
}

void MonsterSelectorScrollView::sortRankedCells() {
    std::sort(sortBuffer_.begin(), sortBuffer_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only ranked cells are in the buffer, so this also fixes the number of cells that are laid
    // out and can be touched.
    cells_.resize(sortBuffer_.size());
    for (std::size_t k = 0; k < sortBuffer_.size(); ++k) cells_[k] = sortBuffer_[k].second;
}

// Picks packed or spaced cells by how much room there is. If kColumns were 5, a view 344 wide
// gives (344 - 44) / 5 = 60. At a height of 400, six rows need 360, more than 350, so cells are 60
// by 60; five rows need 300, so they get a gap and are 65 wide.
engine::Size MonsterSelectorScrollView::getCellSize() const {
    const engine::Size view = getViewSize();
    const int width = static_cast<int>((view.width - kGridPadding) / kColumns);
    // Rounds up, so a part-filled row counts: with 5 columns, 11 cells make (11 + 4) / 5 = 3 rows.
    const int rows = (static_cast<int>(cells_.size()) + kColumns - 1) / kColumns;
    if (width * rows > view.height - kCompactBelowTop) return engine::Size(width, width);
    const float spaced = static_cast<float>(width) + kCellGap;
    // The gap between rows is used only if one more row would still fit. Five rows of 65 are
    // tested as 6 * 65 = 390: in a view 400 high the cells are 65 high, in one of 380 they stay at
    // 60.
    const float height = spaced * static_cast<float>(rows + 1) < view.height ? spaced : static_cast<float>(width);
    return engine::Size(spaced, height);
}

// Places cells_ from the top left, row by row, and fits the scroll area to them. Content y grows
// upwards, so rows are counted down from the full height. With 3 rows of 60, a top margin of 10
// and a bottom margin of 20 the height is 210: the first row lies at 210 - 60 - 10 = 140, the last
// at 20, just above the bottom margin.
void MonsterSelectorScrollView::layOutCells(bool withSortData) {
    const engine::Size cellSize = getCellSize();
    const int rows = (static_cast<int>(cells_.size()) + kColumns - 1) / kColumns;
    const float contentHeight = std::trunc(topMargin_ + bottomMargin_ + static_cast<float>(rows) * cellSize.height);
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        if (k + kReadAhead < cells_.size()) __builtin_prefetch(&cells_[k + kReadAhead]->getPosition());
        MonsterSortableCell* cell = cells_[k];
        if (withSortData) cell->displaySortData();
        const float column = static_cast<float>(k % kColumns);
        const float row = static_cast<float>(k / kColumns);
        cell->setPosition(column * cellSize.width + kSideMargin,
                          contentHeight - (row + 1) * cellSize.height - topMargin_);
    }
    const engine::Size view = getViewSize();
    setContentSize(engine::Size(getContentSize().width, contentHeight));
    // Aligns the top of the content with the top of the view: content 600 high in a view of 400
    // gets an offset of -200. Any earlier scroll position is lost.
    setContentOffset(engine::Vec2(getContentOffset().x, view.height - contentHeight), false);
    // Content that fits in the view does not bounce.
    setBounceable(contentHeight > view.height);
}

// Null for a position outside the list, such as -1 or kNoIndex, as well as for a place that got no
// cell.
MonsterSelectorCell* MonsterSelectorScrollView::cellAt(int boxIndex) const {
    if (boxIndex < 0 || boxIndex >= static_cast<int>(cellsByIndex_.size())) return nullptr;
    return cellsByIndex_[static_cast<std::size_t>(boxIndex)];
}

// Visits in box order, not display order, and passes the box position. Places without a cell and
// cells without a unit are left out.
template <class Visit>
void MonsterSelectorScrollView::forEachUnitCell(Visit visit) const {
    for (std::size_t i = 0; i < cellsByIndex_.size(); ++i) {
        MonsterSelectorCell* cell = cellsByIndex_[i];
        if (cell != nullptr && cell->getKiv() != nullptr) visit(static_cast<int>(i), cell);
    }
}

bool MonsterSelectorScrollView::isInCurrentDeck(const kiv::Kiv* unit) const {
    // Without this test an empty place could match a null in the deck and count as selected.
    if (unit == nullptr) return false;
    const std::vector<kiv::Kiv*> deck = player()->getCurrentDeckKivs();
    return std::find(deck.begin(), deck.end(), unit) != deck.end();
}

// --- Marks and hints ---------------------------------------------------------------------------

void MonsterSelectorScrollView::updateIsInDecks(bool withDisables) {
    const std::int64_t started = engine::clock::nowUnixMs();
    // A set, because the same box position may stand in several decks.
    std::unordered_set<int> members;
    for (int deck = 0; deck < Player::kDeckCount; ++deck) {
        for (int position : player()->getDeckAtIndex(deck)) members.insert(position);
    }
    updateIsInDecks(members, withDisables);
    QVLogger::log(QVLogger::Debug, "%s:%d %lldmsec", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<long long>(engine::clock::nowUnixMs() - started));
}

// Looks at the chosen deck only, where updateIsInDecks joins all of them.
void MonsterSelectorScrollView::updateIsInDecksByCurrentDeck(bool withDisables) {
    const Player::Deck deck = player()->getDeckAtIndex(player()->getCurrentDeckIndex());
    updateIsInDecks(std::unordered_set<int>(deck.begin(), deck.end()), withDisables);
}

void MonsterSelectorScrollView::updateIsInDecks(const std::unordered_set<int>& boxIndexes, bool withDisables) {
    for (int index : boxIndexes) {
        // Positions beyond the shown list are skipped, as the decks are read apart from it.
        if (index < 0 || index >= static_cast<int>(kivs_.size())) continue;
        // Marks are only switched on here. A cell that has left the decks keeps its mark until it
        // is cleared, as bindCell does for pooled cells.
        if (MonsterSelectorCell* cell = cellAt(index)) cell->setIsInDeck(true);
    }
    if (withDisables) updateDisables(boxIndexes);
}

void MonsterSelectorScrollView::updateDisables(const std::unordered_set<int>& boxIndexes) {
    for (int i = 0; i < static_cast<int>(cellsByIndex_.size()); ++i) {
        MonsterSelectorCell* cell = cellsByIndex_[static_cast<std::size_t>(i)];
        if (cell == nullptr) continue;
        const bool listed = boxIndexes.count(i) != 0;
        if (mode_ == kRole) {
            // A cell that holds a role stays enabled even when listed, since a second tap is what
            // takes the role back.
            cell->setEnable(cell->getRoleIndex() >= 0 || !listed);
        } else if (mode_ == kMultiple) {
            cell->setEnable(!listed);
        } else {
            cell->setEnable(!listed);
            // Outside the role and multiple modes the selection mirrors the current deck, so it is
            // worked out again; in those two it belongs to the player's taps and is left alone.
            cell->setSelected(isInCurrentDeck(cell->getKiv()));
        }
    }
}

void MonsterSelectorScrollView::updateCostOvers(const std::vector<int>& boxIndexes) {
    const std::unordered_set<int> listed(boxIndexes.begin(), boxIndexes.end());
    forEachUnitCell([&](int i, MonsterSelectorCell* cell) {
        // Removes the mark of an earlier call first, so a cell that no longer costs too much comes
        // back plain.
        cell->setIsCostOver(false);
        // Units already chosen, by role or as members of the current deck, stay enabled even if
        // listed, so they can still be tapped.
        const bool keeps = mode_ == kRole ? cell->getRoleIndex() >= 0 : isInCurrentDeck(cell->getKiv());
        if (keeps || listed.count(i) == 0) {
            cell->setEnable(true);
            return;
        }
        cell->setEnable(false);
        cell->setIsCostOver(true);
    });
}

void MonsterSelectorScrollView::updateSkillUp(const kiv::Kiv* base) {
    if (base == nullptr) return;
    const int skillId = base->getSkill().id;
    // A base without a skill, or with its skill at the top level, leaves every cell as it is.
    if (skillId == 0 || base->getSkillLv() >= base->getMaxSkillLv()) return;
    forEachUnitCell([&](int, MonsterSelectorCell* cell) {
        const kiv::Kiv* unit = cell->getKiv();
        if (unit == base) {
            cell->setSkillLvUpRate(0);
            return;
        }
        // Selected units are passed over and keep the rate they have.
        if (cell->isSelected()) return;
        // The first match wins: the same skill, then a rate for any base, then one that needs the
        // same element. The 10 lies below kStrongSkillUpRate, so the same skill shows the weak
        // mark.
        if (unit->getSkill().id == skillId) {
            cell->setSkillLvUpRate(10);
        } else if (unit->getSkillLvUp() > 0) {
            cell->setSkillLvUpRate(unit->getSkillLvUp());
        } else if (unit->getSkillLvUpDependOnElement() > 0 && unit->getElement() == base->getElement()) {
            cell->setSkillLvUpRate(unit->getSkillLvUpDependOnElement());
        }
    });
}

void MonsterSelectorScrollView::updateActionLvExp(const kiv::Kiv* base) {
    if (base == nullptr || base->getMaxActionLv() <= 0 || base->actionLv >= base->getMaxActionLv()) return;
    forEachUnitCell([&](int, MonsterSelectorCell* cell) {
        // The base cannot be its own material. A result below 1 hides the number, because
        // setActionExp shows it only from 1 on.
        if (cell->getKiv() != base) cell->setActionExp(cell->getKiv()->getActionExpAsMaterialOfBase(base));
    });
}

// --- Picks and roles ---------------------------------------------------------------------------

void MonsterSelectorScrollView::setSelectKiv(int boxIndex) {
    // Picks a unit from code, without a sound or a call to the delegate; an unknown or disabled
    // cell is ignored.
    MonsterSelectorCell* cell = cellAt(boxIndex);
    if (cell == nullptr || !cell->isEnabled()) return;
    selectedKivIndexes_.push_back(boxIndex);
    // Counted after the push, so the first pick gets 1 and the third 3.
    cell->setSelectIndex(static_cast<int>(selectedKivIndexes_.size()));
    cell->setSelected(true);
    cell->setHighlighted(true);
}

void MonsterSelectorScrollView::clearSelected() {
    selectedKivIndexes_.clear();
    forEachUnitCell([](int, MonsterSelectorCell* cell) {
        // Resetting the pick turns a cell white, so disabled cells are skipped to keep their dark
        // tint.
        if (!cell->isEnabled()) return;
        cell->setSelectIndex(kNoIndex);
        cell->setSelected(false);
        cell->setHighlighted(false);
    });
    // Told even when nothing was picked.
    if (delegate_ != nullptr) delegate_->onChangeSelected();
}

void MonsterSelectorScrollView::clearRoledKivIndexes() {
    // Restores all slots to free, whatever the list held or however long it was. Unlike
    // clearSelected, this does not call the delegate.
    roledKivIndexes_.assign(kRoleCount, kNoIndex);
    forEachUnitCell([](int, MonsterSelectorCell* cell) {
        cell->setRoleIndex(kNoIndex);
        cell->setSelected(false);
        cell->setHighlighted(false);
    });
}

// Returns the units in the order they were picked, not in box order.
std::vector<kiv::Kiv*> MonsterSelectorScrollView::getSelectedKivs() const {
    std::vector<kiv::Kiv*> units;
    for (int index : selectedKivIndexes_) {
        if (index >= 0 && index < static_cast<int>(kivs_.size())) units.push_back(kivs_[static_cast<std::size_t>(index)]);
    }
    return units;
}

int MonsterSelectorScrollView::getRoledKivNum() const {
    // A free slot holds kNoIndex, which is negative, so it is not counted.
    return static_cast<int>(std::count_if(roledKivIndexes_.begin(), roledKivIndexes_.end(),
                                          [](int index) { return index >= 0; }));
}

// --- Touch ---------------------------------------------------------------------------------------

void MonsterSelectorScrollView::clearTouchState() {
    // Can be called at any time, also when no touch is running. The timers have to go with the
    // flags, or one left over would fire into the next touch.
    tapPending_ = false;
    longPressPending_ = false;
    touchedCell_ = nullptr;
    unschedule(schedule_selector(MonsterSelectorScrollView::tapTimeLimit));
    unschedule(schedule_selector(MonsterSelectorScrollView::longTouch));
}

bool MonsterSelectorScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isTouchEnabled() || !isVisibleInTree()) return false;
    // The state is set before the base class decides, and cleared again if it refuses the touch,
    // since no end or cancel could then be relied on to do it.
    tapPending_ = true;
    longPressPending_ = true;
    touchedCell_ = touchedCell(touch);
    movedY_ = 0;
    scheduleOnce(schedule_selector(MonsterSelectorScrollView::tapTimeLimit), kTapSeconds);
    scheduleOnce(schedule_selector(MonsterSelectorScrollView::longTouch), kLongPressSeconds);
    const bool claimed = engine::ScrollView::onTouchBegan(touch, event);
    if (!claimed) clearTouchState();
    return claimed;
}

void MonsterSelectorScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 delta = touch->getDelta();
    // Compares a single step, so a slow drift in small steps does not stop the long press. The tap
    // check below adds up all vertical movement instead: 3 up and 3 down count as 6.
    if (delta.length() > kLongPressSlop) {
        longPressPending_ = false;
        unschedule(schedule_selector(MonsterSelectorScrollView::longTouch));
    }
    movedY_ += std::fabs(delta.y);
    engine::ScrollView::onTouchMoved(touch, event);
}

void MonsterSelectorScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The finger is up, so a long press can no longer come.
    unschedule(schedule_selector(MonsterSelectorScrollView::longTouch));
    movedY_ += std::fabs(touch->getDelta().y);
    if (movedY_ >= kTapSlop) tapPending_ = false;
    if (tapPending_) {
        unschedule(schedule_selector(MonsterSelectorScrollView::tapTimeLimit));
        tapPending_ = false;
        // Looks for the cell where the finger was lifted, not where it went down, and does nothing
        // between cells.
        if (MonsterSortableCell* cell = touchedCell(touch)) onCellTouched(cell);
    }
    engine::ScrollView::onTouchEnded(touch, event);
}

void MonsterSelectorScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    clearTouchState();
    engine::ScrollView::onTouchCancelled(touch, event);
}

// A touch held too long can still scroll or become a long press, but no longer counts as a tap.
void MonsterSelectorScrollView::tapTimeLimit(float) { tapPending_ = false; }

void MonsterSelectorScrollView::longTouch(float) {
    // Needs a cell with a unit where the touch began, so holding an empty place or the remove cell
    // opens nothing.
    if (longPressPending_ && touchedCell_ != nullptr && touchedCell_->getKiv() != nullptr) {
        MonsterInfoLayer::showMonsterInfoFromBox(boxIndexOf(touchedCell_));
    }
    clearTouchState();
    // Ends the running touch, so that lifting the finger afterwards neither taps a cell nor goes
    // on scrolling.
    cancelAllTouches();
}

MonsterSortableCell* MonsterSelectorScrollView::touchedCell(engine::Touch* touch) const {
    // Cells scrolled out of sight keep their positions, so without this test a touch outside the
    // view could hit one.
    if (!isTouchInView(touch)) return nullptr;
    for (MonsterSortableCell* cell : cells_) {
        if (kiv::isTouchInside(cell, touch)) return cell;
    }
    return nullptr;
}

// --- Taps ----------------------------------------------------------------------------------------

void MonsterSelectorScrollView::onCellTouched(MonsterSortableCell* cell) {
    if (delegate_ != nullptr) delegate_->onCellTouched(cell->getKiv(), boxIndexOf(cell));
    // Null for the remove cell, which the multiple and role modes therefore ignore.
    auto* unitCell = dynamic_cast<MonsterSelectorCell*>(cell);
    switch (mode_) {
        case kSingle: onCellTouchedInSingleMode(cell); break;
        case kMultiple:
            if (unitCell != nullptr) onCellTouchedInMultipleMode(unitCell);
            break;
        case kRole:
            if (unitCell != nullptr) onCellTouchedInMultipleMode2(unitCell);
            break;
        case kRemoveButton: onCellTouchedInRemoveButtonMode(cell); break;
        // Here the delegate call above is the only effect of a tap.
        case kBrowse: break;
    }
}

void MonsterSelectorScrollView::onCellTouchedInSingleMode(MonsterSortableCell* cell) {
    auto* unitCell = dynamic_cast<MonsterSelectorCell*>(cell);
    if (unitCell == nullptr || unitCell->getKiv() == nullptr || miniInfoLayer_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The grid takes no touches while the popup is open; closeMiniInfo turns them on again.
    setTouchEnabled(false);
    miniInfoLayer_->setDelegate(this);
    miniInfoLayer_->setKivIndex(boxIndexOf(cell));
    miniInfoLayer_->setVisible(true);
    // A disabled unit can still be looked at, but not chosen.
    miniInfoLayer_->setEnableOkButton(unitCell->isEnabled());
}

void MonsterSelectorScrollView::onCellTouchedInMultipleMode(MonsterSelectorCell* cell) {
    if (!cell->isEnabled() || cell->getKiv() == nullptr) return;
    const bool picked = !cell->isSelected();
    kiv::playSoundEffect(picked ? SoundNames::SE_YES : SoundNames::SE_NO, false);
    // With the limit reached the sound has played but nothing changes, and the delegate is not
    // told.
    if (picked && static_cast<int>(selectedKivIndexes_.size()) >= maxSelectCount_) return;
    const int index = boxIndexOf(cell);
    if (picked) {
        selectedKivIndexes_.push_back(index);
        cell->setSelectIndex(static_cast<int>(selectedKivIndexes_.size()));
    } else {
        // Read before it is reset, as the renumbering below needs the old value.
        const int pick = cell->getSelectIndex();
        cell->setSelectIndex(kNoIndex);
        // Closes the gap: with picks 1 to 4, taking back 2 turns 3 and 4 into 2 and 3. Erasing the
        // entry shifts the list in the same way, so a number stays its place in
        // selectedKivIndexes_ plus one. Unpicked cells hold kNoIndex, which is below any pick
        // number.
        forEachUnitCell([pick](int, MonsterSelectorCell* other) {
            if (other->isEnabled() && other->getSelectIndex() > pick) other->setSelectIndex(other->getSelectIndex() - 1);
        });
        selectedKivIndexes_.erase(std::remove(selectedKivIndexes_.begin(), selectedKivIndexes_.end(), index),
                                  selectedKivIndexes_.end());
    }
    cell->setSelected(picked);
    cell->setHighlighted(picked);
    if (delegate_ != nullptr) delegate_->onChangeSelected();
}

void MonsterSelectorScrollView::onCellTouchedInMultipleMode2(MonsterSelectorCell* cell) {
    if (!cell->isEnabled() || cell->getKiv() == nullptr) return;
    kiv::playSoundEffect(cell->isSelected() ? SoundNames::SE_NO : SoundNames::SE_YES, false);
    const int index = boxIndexOf(cell);
    int role = cell->getRoleIndex();
    bool selected = false;
    if (role < 0) {
        // Takes the lowest free slot: with roles 0 and 2 held, the next unit gets 1. If none is
        // free, only the sound is heard.
        const auto free = std::find(roledKivIndexes_.begin(), roledKivIndexes_.end(), kNoIndex);
        if (free == roledKivIndexes_.end()) return;
        role = static_cast<int>(free - roledKivIndexes_.begin());
        *free = index;
        cell->setRoleIndex(role);
        selected = true;
    } else {
        // Only this slot is freed. The other units keep their roles, unlike picks, which move up.
        cell->setRoleIndex(kNoIndex);
        if (role < static_cast<int>(roledKivIndexes_.size())) roledKivIndexes_[static_cast<std::size_t>(role)] = kNoIndex;
    }
    cell->setSelected(selected);
    cell->setHighlighted(selected);
    // On taking back, role still holds the number the unit had, so the host knows which one became
    // free.
    if (delegate_ != nullptr) delegate_->onChangeSelected(cell->getKiv(), role, selected);
}

void MonsterSelectorScrollView::onCellTouchedInRemoveButtonMode(MonsterSortableCell* cell) {
    // Every other cell acts as in the single mode, with the popup in between; the remove cell
    // reports at once.
    if (dynamic_cast<MonsterSelectorRemoveButtonCell*>(cell) == nullptr) {
        onCellTouchedInSingleMode(cell);
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (delegate_ != nullptr) delegate_->onSelected(nullptr, -1);
}

// --- Mini info popup -------------------------------------------------------------------------------

void MonsterSelectorScrollView::closeMiniInfo(MonsterMiniInfoLayer* popup, const char* sound) {
    // Shared by all three buttons. It undoes what onCellTouchedInSingleMode did: touches come back
    // and the popup is hidden, ready for the next tap.
    kiv::playSoundEffect(sound, false);
    setTouchEnabled(true);
    popup->setVisible(false);
}

void MonsterSelectorScrollView::onOkPushed(MonsterMiniInfoLayer* popup) {
    closeMiniInfo(popup, SoundNames::SE_YES);
    const int index = popup->getKivIndex();
    const std::vector<kiv::Kiv*> units = player()->getKivs();
    // The position is looked up in the player's own list rather than in kivs_. One outside that
    // list reports a null unit together with the index.
    kiv::Kiv* unit = index >= 0 && index < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(index)] : nullptr;
    // Comes last, when the popup is closed and the grid takes touches again, so the host finds the
    // grid in its normal state.
    if (delegate_ != nullptr) delegate_->onSelected(unit, index);
}

void MonsterSelectorScrollView::onBackPushed(MonsterMiniInfoLayer* popup) { closeMiniInfo(popup, SoundNames::SE_NO); }

// The delegate is not told, since looking at the details is no choice. The popup closes before the
// info layer opens.
void MonsterSelectorScrollView::onDetailPushed(MonsterMiniInfoLayer* popup) {
    closeMiniInfo(popup, SoundNames::SE_YES);
    MonsterInfoLayer::showMonsterInfoFromBox(popup->getKivIndex());
}
