#include "Classes/API/GachaDetails.h"

namespace HomeApi {

void GachaDetails::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    if (getDelegate() != nullptr) getDelegate()->requestCompleted(this, getStatusCode());
}

}  // namespace HomeApi
