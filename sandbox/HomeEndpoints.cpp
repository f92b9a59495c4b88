/*
 * Answers the two home screen paths with lists built afresh on each request. Each handler fills an
 * array of small dictionaries, puts it under the key named for that path in a status answer, and
 * returns that answer. The only thing taken from the call is its clock, which dates the notices;
 * the banners ignore the call altogether.
 */
#include "sandbox/HomeEndpoints.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/Values.h"

namespace sandbox {

namespace {

// In seconds, the unit of the call's clock that these are added to.
constexpr long long kHour = 3600;
constexpr long long kWeek = 7 * 24 * kHour;

// The times pass through a double, which holds whole seconds exactly up to 2^53, far beyond any
// clock value met here.
engine::Dictionary* notice(int id, int type, long long startAt, long long expireAt, const char* title,
                           const char* body, const char* banner) {
    return Values::fill(Values::dictionary(), {{"id", Values::number(id)},
                                               {"type", Values::number(type)},
                                               {"start_at", Values::number(static_cast<double>(startAt))},
                                               {"expire_at", Values::number(static_cast<double>(expireAt))},
                                               {"title", Values::text(title)},
                                               {"body", Values::text(body)},
                                               {"banner", Values::text(banner)}});
}

// Times are relative to the request, so every notice has already started and has a week to run
// whenever it is asked for. The starts lie one, two and three hours back, which makes the list
// newest first.
engine::Dictionary* informations(EndpointCall& call) {
    engine::Array* notices = Values::array();
    notices->add(notice(1, 1, call.now - kHour, call.now + kWeek,
                        "Important: the servers stop for maintenance on Monday night for about two hours",
                        "During the maintenance no battle can be entered. Battles under way end at its start, and "
                        "their stamina is given back.",
                        ""));
    // The important notice above has type 1; this one and the next are ordinary and have type 0.
    notices->add(notice(2, 0, call.now - 2 * kHour, call.now + kWeek, "The spring festival has begun",
                        "Clear the festival stages for double gold all week.", "/InfoCCB/banners/info_banner_event.png"));
    notices->add(notice(3, 0, call.now - 3 * kHour, call.now + kWeek, "Guild week",
                        "Guild buildings cost half the material this week.", "/InfoCCB/banners/info_banner_guild.png"));
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(notices, "informations");
    return answer;
}

engine::Dictionary* banner(const char* image, const char* target, const char* url1, const char* url2) {
    return Values::fill(Values::dictionary(), {{"image_path", Values::text(image)},
                                               {"transition_to", Values::text(target)},
                                               {"url_1", Values::text(url1)},
                                               {"url_2", Values::text(url2)}});
}

engine::Dictionary* banners(EndpointCall&) {
    engine::Array* list = Values::array();
    engine::Dictionary* event = banner("banners/banner_event.png", "CampaignCCB/EventDescriptionLayer", "", "");
    // Only this banner carries an event_information dictionary, the content of the page it leads
    // to.
    event->set(Values::fill(Values::dictionary(),
                            {{"event_type", Values::number(1)},
                             {"title", Values::text("Spring festival")},
                             {"image_path", Values::text("banners/banner_event_page.png")},
                             {"body", Values::text("Clear the festival stages and the festival missions for "
                                                   "double gold all week long.")}}),
               "event_information");
    list->add(event);
    list->add(banner("banners/banner_gacha.png", "GachaCCB/GachaMenuLayer", "", ""));
    // Here transition_to is empty and the two urls are filled, the reverse of the other banners.
    list->add(banner("banners/banner_community.png", "", "kivcommunity://open", "https://community.kiv.example/"));
    list->add(banner("banners/banner_shop.png", "ShopCCB/ShopMenuLayer", "", ""));
    list->add(banner("banners/banner_present_code.png", "CampaignCCB/CampaignSerialCodeInputLayer", "", ""));
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(list, "banner_properties");
    return answer;
}

}  // namespace

void HomeEndpoints::addTo(EndpointTable& table) {
    // Both paths ask for account and session signing, although the answers do not depend on the
    // player.
    table.add("/informations", Signing::AccountAndSession, informations);
    table.add("/banners", Signing::AccountAndSession, banners);
}

}  // namespace sandbox
