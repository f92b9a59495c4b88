/*
 * Sends one creation request after the sign-in; its acceptance prints the name, and a refusal ends
 * in the base's fail.
 */
#include "host/HostGuildFounding.h"

#include <cstdio>

#include "Classes/API/TeamCreate.h"
#include "host/HostEndpoints.h"

// The base is built before name_, so the text copies the name before it is moved.
HostGuildFounding::HostGuildFounding(std::string name)
    : HostSignIn("guild: " + name + " not founded"), name_(std::move(name)) {}

HostGuildFounding::~HostGuildFounding() { HostEndpoints::release(creation_); }

void HostGuildFounding::afterSignIn() {
    creation_ = new HomeApi::TeamCreate(this);
    creation_->sendPostTeamCreate(name_);
}

void HostGuildFounding::onAccepted() {
    std::fprintf(stderr, "guild: %s founded\n", name_.c_str());
    done();
}
