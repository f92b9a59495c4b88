/*
 * Turns one touch at a time into selection and activation of MenuItem children. A successful
 * onTouchBegan records the touch's id, and the other handlers ignore touches with a different id.
 * The selected item is held by a reference, so an item removed from the menu in mid-touch stays
 * valid until the selection leaves it or the touch ends.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Create.h"
#include "engine/core/Touch.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() { return engine::create<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    if (menu == nullptr) return nullptr;
    for (MenuItem* item : items) {
        if (item != nullptr) menu->addChild(item);
    }
    return menu;
}

Menu::~Menu() { setSelectedItem(nullptr); }

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    addLayerTouchListener(this);
    return true;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!init()) return false;
    for (MenuItem* item : items) {
        if (item != nullptr) addChild(item);
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 point = convertTouchToNodeSpace(touch);
    const std::vector<Node*>& children = getChildren();
    // Walks from the last child to the first, so where two items overlap the later one in the list
    // gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() && item->rect().containsPoint(point)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::isTracking(const Touch* touch) const { return tracking_ && touch->getID() == trackedTouchId_; }

void Menu::setSelectedItem(MenuItem* item) {
    // Retaining before releasing keeps the item alive when it is the one already held.
    if (item != nullptr) item->retain();
    if (selectedItem_ != nullptr) selectedItem_->release();
    selectedItem_ = item;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked a second finger is refused, so it cannot change the selection.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) return false;
    tracking_ = true;
    trackedTouchId_ = touch->getID();
    setSelectedItem(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    MenuItem* item = itemForTouch(touch);
    // Also true when both are null, as when the touch slides over empty space.
    if (item == selectedItem_) return;
    if (selectedItem_ != nullptr) selectedItem_->unselected();
    setSelectedItem(item);
    if (item != nullptr) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    tracking_ = false;
    MenuItem* item = selectedItem_;
    if (item == nullptr) return;
    selectedItem_ = nullptr;  // the reference moves to this call
    // Tested again because the item may have moved or been disabled since the last move event, and
    // before the calls below can change it.
    const bool endedOnItem = itemForTouch(touch) == item;
    retain();  // the item's callback may remove the menu
    item->unselected();
    if (endedOnItem) item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (!isTracking(touch)) return;
    tracking_ = false;
    if (selectedItem_ != nullptr) selectedItem_->unselected();
    setSelectedItem(nullptr);
}

}  // namespace engine
