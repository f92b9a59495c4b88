#pragma once

namespace HomeApi {

// Lets go of a request its owner holds: a late answer reaches nobody, and the slot is empty.
template <class Request>
void releaseRequest(Request*& request) {
    if (request == nullptr) return;
    request->setDelegate(nullptr);
    request->release();
    request = nullptr;
}

}  // namespace HomeApi
