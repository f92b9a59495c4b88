#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Dictionary;
class Node;

// One animated property of one node: visibility in steps, or position, scale or opacity
// interpolated linearly between keys. Keys are kept in time order.
class TimelineTrack {
public:
    enum class Property { VISIBLE, POSITION, SCALE, OPACITY };
    struct Key {
        float time = 0;
        float x = 0;  // the value; visibility as 0 or 1
        float y = 0;  // the second axis of position and scale
    };

    // Null, with the reason in `error`, when the description is malformed.
    static std::optional<TimelineTrack> fromDictionary(const Dictionary& description, std::string& error);

    const std::string& getNodeId() const { return nodeId_; }
    Property getProperty() const { return property_; }
    const std::vector<Key>& getKeys() const { return keys_; }

    // The node the track animates; not retained here.
    void setNode(Node* node) { node_ = node; }
    Node* getNode() const { return node_; }

    // Sets the node's property to its value at `time`. Visibility before its first key is left
    // as it is; the other properties hold their first and last values outside the keys.
    void applyAt(float time) const;

private:
    Key sampleLinear(float time) const;

    std::string nodeId_;
    Property property_ = Property::VISIBLE;
    std::vector<Key> keys_;
    Node* node_ = nullptr;
};

}  // namespace engine
