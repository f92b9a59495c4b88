#pragma once

// Set on the gacha panel by its creator; the panel keeps it but tells it nothing.
class GachaMenuInfoLayerDelegate {
protected:
    ~GachaMenuInfoLayerDelegate() = default;
};
