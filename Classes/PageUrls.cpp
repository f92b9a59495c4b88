/*
 * Builds page addresses by joining a path to a base: each policy page goes through appPages to
 * staticPagesBase. Nothing is kept between calls, so a caller should ask again and not hold on to
 * an address.
 */
#include "Classes/PageUrls.h"

#include "Classes/BuildSettings.h"
#include "Classes/GameSettings.h"

namespace PageUrls {

// Fixed when the program is built.
const std::string SUPPORT_FORM_BASE = KIV_SUPPORT_FORM_BASE_URL;

std::string staticPagesBase() { return GameSettings::serverHosts().staticPagesBase; }
std::string appPages() { return staticPagesBase() + "/app"; }
std::string helpPages() { return staticPagesBase() + "/service/help"; }
std::string copyrights() { return appPages() + "/copyrights.html"; }
std::string terms() { return appPages() + "/kiyaku.html"; }
std::string privacyPolicy() { return appPages() + "/privacy-policy.html"; }
std::string purchaseGuideline() { return appPages() + "/purchase-guideline.html"; }
std::string paymentServices() { return appPages() + "/shikinkessai.html"; }
std::string commercialTransactions() { return appPages() + "/tokushoho.html"; }

}  // namespace PageUrls
