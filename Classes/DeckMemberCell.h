#pragma once

#include <string>

namespace engine {
class Label;
class Node;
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
    // Binds the node when the part of its member name is the cell's ("FaceIcon", "LvLabel",
    // "CostLabel"); a node of another kind stays unbound, with an assertion line.
    virtual bool assignPart(const std::string& part, engine::Node* node);
    // An assertion line for each part the layout did not provide, named with the prefix.
    virtual void checkParts(const std::string& prefix, const char* source, const char* function, int line) const;
    // A null unit changes nothing.
    virtual void setKiv(const kiv::Kiv* unit);

private:
    engine::Sprite* faceIcon_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* costLabel_ = nullptr;
};
