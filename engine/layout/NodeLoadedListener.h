#pragma once

namespace engine {

class Node;
class NodeLoader;

// Implemented by a node class that wants to know when its subtree has been read.
class NodeLoadedListener {
public:
    virtual ~NodeLoadedListener() = default;

    // Called once the node's children are read and added; the root of a layout is told last.
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace engine
