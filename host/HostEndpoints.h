#pragma once

// The host's own requests: each is owned by the command that sent it and told nothing more once
// the command has gone.
namespace HostEndpoints {

template <class Endpoint>
void release(Endpoint*& endpoint) {
    if (endpoint == nullptr) return;
    endpoint->setDelegate(nullptr);
    endpoint->release();
    endpoint = nullptr;
}

}  // namespace HostEndpoints
