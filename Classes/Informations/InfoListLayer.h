#pragma once

#include <string>

#include "Classes/QVLayer.h"

// The notice list (layout "InfoCCB/InfoListLayer"). So far it only keeps where it goes on.
class InfoListLayer : public QVLayer {
public:
    static InfoListLayer* create();
    // Reads the list and remembers where it goes on; null when the layout does not load.
    static InfoListLayer* createInfoListLayer(const std::string& nextLayerName, bool useFade);

    static const std::string& getNextLayerName() { return nextLayerName_; }
    static bool useNextLayerFade() { return useFade_; }

    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}

private:
    static std::string nextLayerName_;
    static bool useFade_;
};
