#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Fetches the areas and stages of one world (normal or hard mode) or the special areas into the
// adventure map.
class Dungeons : public HomeApiAccessor {
public:
    enum AreaKind { NormalOrHard = 0, Special = 1 };
    enum PlayMode { Normal = 1, Hard = 2 };

    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    virtual int getWorldId() const { return worldId; }
    virtual void setWorldId(int id) { worldId = id; }

    void requestNormalArea(int world);
    void requestHardArea(int world);
    void requestSpecialArea();

    std::string getPath() const override;
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    AreaKind getAreaKind() const { return areaKind; }

private:
    void requestWorld(int world, PlayMode mode);

    AreaKind areaKind = NormalOrHard;
    int worldId = 0;
};

}  // namespace HomeApi
