// Hands the input to the chat client as a text frame from the chat server, twice (the second
// time every message and activity line is already known), then asks for older messages, the way
// the chat window does after drawing what arrived. The player has no guild, so nothing connects.
// Everything is reset after every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/ChatManager.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

void deliverTextFrame(ChatManager* chat, std::string& text) {
    engine::network::WebSocket::Data frame;
    frame.bytes = text.data();
    frame.len = static_cast<ssize_t>(text.size());
    frame.isBinary = false;
    chat->onMessage(nullptr, frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    ChatManager* chat = ChatManager::getInstance();
    std::string text(reinterpret_cast<const char*>(data), size);
    deliverTextFrame(chat, text);
    deliverTextFrame(chat, text);
    for (int i = 0; i < chat->getSizeOfChats(); ++i) chat->getChat(i);
    chat->requestOldMessage();
    kivfuzz::endInput();
    return 0;
}
