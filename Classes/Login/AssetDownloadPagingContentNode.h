#pragma once

#include <string>

#include "Classes/PagingContentLayer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One tip page of the download screen's pager (layout "OpeningCCB/AssetDownloadPagingContentNode"):
// a title and an illustration.
class AssetDownloadPagingContentNode : public PagingContentLayer,
                                       public engine::MemberAssigner,
                                       public engine::NodeLoadedListener {
public:
    static AssetDownloadPagingContentNode* create();

    void setTitle(const std::string& title);
    // The image file's whole frame; a missing file leaves the layout's image.
    void setImage(const std::string& path);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* explanationImage_ = nullptr;
};
