#pragma once

#include "Classes/KivEnums.h"
#include "Classes/PagingContentLayerDelegate.h"

// Told by a page of the guild tower that its invest button was pressed.
class TeamTowerElementNodeDelegate : public PagingContentLayerDelegate {
public:
    virtual void onInvestPushed(kiv::Element element) = 0;

protected:
    ~TeamTowerElementNodeDelegate() = default;
};
