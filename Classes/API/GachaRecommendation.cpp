#include "Classes/API/GachaRecommendation.h"

namespace HomeApi {

void GachaRecommendation::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    if (getDelegate() != nullptr) getDelegate()->requestCompleted(this, getStatusCode());
}

}  // namespace HomeApi
