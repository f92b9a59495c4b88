/*
 * Holds its own reference to the last answer, apart from the base class's pointer.
 */
#include "Classes/API/Informations.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

Informations::~Informations() {
    if (informations != nullptr) informations->release();
}

void Informations::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Retaining before releasing keeps the count above zero even when both pointers name the same
    // dictionary.
    responseDictionary->retain();
    if (informations != nullptr) informations->release();
    informations = responseDictionary;
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
