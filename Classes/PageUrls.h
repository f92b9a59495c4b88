#pragma once

#include <string>

// The addresses of the support form and of the static pages: the application pages, the help
// pages and the policy pages of the others menu. The static pages follow the base that the
// server settings hold at the moment of the call (GameSettings::ServerHosts::staticPagesBase).
namespace PageUrls {

extern const std::string SUPPORT_FORM_BASE;

std::string staticPagesBase();
std::string appPages();
std::string helpPages();
std::string copyrights();
std::string terms();
std::string privacyPolicy();
std::string purchaseGuideline();
std::string paymentServices();
std::string commercialTransactions();

}  // namespace PageUrls
