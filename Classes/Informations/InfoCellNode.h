#pragma once

#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class Info;

// One row of the notice list: ribbon, title, start date and, when its file exists, the notice's
// banner. A long title makes the row taller; a missing banner makes it shorter. A template row,
// read once, measures the rows before they are made. Main thread only.
class InfoCellNode : public engine::TableViewCell, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static InfoCellNode* create();
    // The template row, read once and kept; null when its layout cannot be read.
    static InfoCellNode* sharedCell();
    // The height a row for the notice will have; leaves the template's banner shown exactly when
    // the notice's banner file exists.
    static float getExpectedHeightForInfo(const Info& info);
    static bool isBannerShownForLastMeasure();
    static std::string formatTimestampIntoString(int unixSeconds);

    ~InfoCellNode() override;

    virtual void setInfo(Info* info);
    virtual void selected() {}
    virtual void unselected() {}
    virtual void _updateInnerPosition(float dy);
    virtual void updateSprite();
    virtual void updateLabel();
    virtual void adjustForSprite();
    virtual void adjustForLabel();

    Info* getInfo() const { return info_; }
    engine::Sprite* getBannerSprite() const { return bannerSprite_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    static void destroySharedCell();

    Info* info_ = nullptr;  // retained
    bool adjusted_ = false;
    engine::Size titleLaidOutSize_;

    engine::Scale9Sprite* baseSprite_ = nullptr;  // members from the layout
    engine::Sprite* ribbonSprite_ = nullptr;
    engine::Sprite* lineSprite_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* dateTimeLabel_ = nullptr;
    engine::Sprite* bannerSprite_ = nullptr;
    engine::Node* detailButton_ = nullptr;
};
