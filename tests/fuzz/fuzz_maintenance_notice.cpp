// Hands the input to the maintenance notice as the body of its document ("503.json" of the static
// pages server), fetched with status 200: the notice reads its title type, range and content and
// lays them out. The notice is read from its packaged layout for every input and is not entered,
// so that it fetches nothing. Everything is reset after every input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Classes/LoaderRegistry.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "tests/fuzz/FuzzSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    engine::FileUtils::getInstance()->setSearchPaths({KIV_FUZZ_LAYOUTS});
    kiv::loadCCBs();
    if (MaintenanceInfoLayer* notice = MaintenanceInfoLayer::createWithEnvironment(MaintenanceInfoLayer::Production)) {
        auto* request = new engine::network::HttpRequest();
        auto* response = new engine::network::HttpResponse(request);
        request->release();
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(data, data + size));
        notice->onDocumentFetched(nullptr, response);
        response->release();
    }
    kivfuzz::endInput();
    return 0;
}
