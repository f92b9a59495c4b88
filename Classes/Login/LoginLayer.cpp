#include "Classes/Login/LoginLayer.h"

#include "engine/base/Create.h"

LoginLayer* LoginLayer::create() { return engine::create<LoginLayer>(); }
