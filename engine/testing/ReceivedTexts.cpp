/*
 * Moves the server's unread texts for one client onto a kept list and returns that list whole.
 */
#include "engine/testing/ReceivedTexts.h"

#include <utility>

namespace engine::testing {

const std::vector<std::string>& ReceivedTexts::of(int client) {
    std::vector<std::string>& texts = texts_[client];
    for (std::string& text : server_.received(client)) texts.push_back(std::move(text));
    return texts;
}

}  // namespace engine::testing
