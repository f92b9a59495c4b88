/*
 * Builds a pair of links for the requested page and opens one of them. linksFor() only composes
 * strings, while openLobi() tries the app link first and falls back to the browser when the launch
 * reports false.
 */
#include "Classes/LobiLink.h"

#include <cctype>
#include <cstdio>

#include "Classes/AppPlatform.h"
#include "Classes/BuildSettings.h"
#include "engine/platform/Application.h"

namespace kiv::lobi {

namespace {

std::string percentEncoded(const std::string& text) {
    std::string encoded;
    // The bytes must be unsigned: std::isalnum is undefined for negative values, and a negative
    // char would print as more than two hex digits. A space becomes "%20", and a UTF-8 character
    // becomes one escape for each of its bytes.
    for (const unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
            continue;
        }
        // Room for the percent sign, two hex digits and the terminating null.
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        encoded += escape;
    }
    return encoded;
}

}  // namespace

LobiLinks linksFor(LobiType kind) {
    const std::string back = "backScheme=" + percentEncoded(AppPlatform::getAppScheme());
    const std::string web = std::string("https://") + KIV_LOBI_WEB_HOST;
    // The app link for the group list already has a query, so the return scheme joins it with "&";
    // the other three links start their query with it and need "?".
    if (kind == LobiType::PublicGroups) {
        return {std::string("lobi://public_groups_tree?category=") + KIV_LOBI_CATEGORY_ID + "&" + back,
                web + "/category/" + KIV_LOBI_CATEGORY_ID + "?" + back};
    }
    return {std::string("lobi://group/") + KIV_LOBI_GROUP_ID + "?" + back,
            web + "/group/" + KIV_LOBI_GROUP_ID + "?" + back};
}

void openLobi(LobiType kind) {
    const LobiLinks links = linksFor(kind);
    if (AppPlatform::launchInstalledApp(links.app)) return;
    engine::Application::getInstance()->openURL(links.web);
}

}  // namespace kiv::lobi
