#pragma once

#include <string>

// Trust settings shared by every TLS client of the engine (HTTP and WebSocket). Thread-safe.
namespace engine::network {

// The PEM file of trusted certificate authorities; an empty path means the system bundle.
void setCABundle(const std::string& path);
std::string getCABundle();

}  // namespace engine::network
