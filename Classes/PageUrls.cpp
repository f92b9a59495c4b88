#include "Classes/PageUrls.h"

#include "Classes/BuildSettings.h"

// One translation unit, so each address is built after the ones it starts from.
namespace PageUrls {

const std::string SUPPORT_FORM_BASE = KIV_SUPPORT_FORM_BASE_URL;
const std::string STATIC_PAGES_BASE = KIV_STATIC_PAGES_BASE_URL;
const std::string APP_PAGES = STATIC_PAGES_BASE + "/app";
const std::string HELP_PAGES = STATIC_PAGES_BASE + "/service/help";
const std::string COPYRIGHTS = APP_PAGES + "/copyrights.html";
const std::string TERMS = APP_PAGES + "/kiyaku.html";
const std::string PRIVACY_POLICY = APP_PAGES + "/privacy-policy.html";
const std::string PURCHASE_GUIDELINE = APP_PAGES + "/purchase-guideline.html";
const std::string PAYMENT_SERVICES = APP_PAGES + "/shikinkessai.html";
const std::string COMMERCIAL_TRANSACTIONS = APP_PAGES + "/tokushoho.html";

}  // namespace PageUrls
