#pragma once

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace kiv {
class Kiv;
}

// One deck slot shown through three nodes of its owner's layout: the unit's square face icon,
// its level and its cost. Owned by its user; the nodes belong to the owner's tree.
class DeckMemberCell {
public:
    DeckMemberCell() = default;
    virtual ~DeckMemberCell() = default;
    DeckMemberCell(const DeckMemberCell&) = delete;
    DeckMemberCell& operator=(const DeckMemberCell&) = delete;

    void bindNodes(engine::Sprite* faceIcon, engine::Label* levelLabel, engine::Label* costLabel);
    // A null unit changes nothing.
    virtual void setKiv(const kiv::Kiv* unit);

private:
    engine::Sprite* faceIcon_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* costLabel_ = nullptr;
};
