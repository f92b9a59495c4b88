#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Asks the game server which chat server holds the chat of a guild. Signed with account and
// session; the answer is read as a document.
class ChatEntry : public HomeApiAccessor {
public:
    explicit ChatEntry(HomeApiAccessorDelegate* delegate) : HomeApiAccessor(delegate) {}

    using HomeApiAccessor::onResponseParsed;
    using HomeApiAccessor::sendRequest;
    void sendRequest(int teamId);

    std::string getPath() const override { return "/chat/entry"; }
    bool isUseRapidJson() override { return true; }
    // "chat_server" into chatServer (empty unless a string), then completed with the status.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    // The host (and port) of the chat server, from the last answer.
    std::string chatServer;
};

}  // namespace HomeApi
