#pragma once

#include <string>

#include "Classes/QVLayer.h"

// The party room screen (layout "DungeonCCB/PartyRoomReadyLayer") as far as the screens that open
// it need it: it is made with the room number and the room server the game server handed out and
// keeps them, with the layout to return to and whether the community button shows. It does not
// connect to the room server yet. Main thread only.
class PartyRoomReadyLayer : public QVLayer {
public:
    static PartyRoomReadyLayer* create();
    // Reads the layout and gives the screen the room; null when the layout does not yield a
    // PartyRoomReadyLayer.
    static PartyRoomReadyLayer* create(int roomNumber, const std::string& roomServer);

    void setPartyRoom(int roomNumber, const std::string& roomServer);
    int getRoomNumber() const { return roomNumber_; }
    const std::string& getRoomServer() const { return roomServer_; }
    void setBackCCB(const std::string& layoutName);
    const std::string& getBackCCB() const { return backLayoutName_; }
    void setLobiVisible(bool visible) { lobiVisible_ = visible; }
    bool isLobiVisible() const { return lobiVisible_; }

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    int roomNumber_ = 0;
    std::string roomServer_;
    std::string backLayoutName_;
    bool lobiVisible_ = true;
};
