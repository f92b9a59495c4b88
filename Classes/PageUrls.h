#pragma once

#include <string>

// The addresses of the support form and of the static pages: the application pages, the help
// pages and the policy pages of the others menu. Built when the library is loaded, in this order.
namespace PageUrls {

extern const std::string SUPPORT_FORM_BASE;
extern const std::string STATIC_PAGES_BASE;
extern const std::string APP_PAGES;
extern const std::string HELP_PAGES;
extern const std::string COPYRIGHTS;
extern const std::string TERMS;
extern const std::string PRIVACY_POLICY;
extern const std::string PURCHASE_GUIDELINE;
extern const std::string PAYMENT_SERVICES;
extern const std::string COMMERCIAL_TRANSACTIONS;

}  // namespace PageUrls
