#pragma once

// The build's addresses of the game's store page and its review page, handed to the URL opener.
// A build may replace each compiled-in default with a definition of the macro named beside it;
// the Android build leaves both empty, so nothing opens.

#ifndef KIV_STORE_PAGE_URL
#define KIV_STORE_PAGE_URL ""
#endif
#ifndef KIV_REVIEW_PAGE_URL
#define KIV_REVIEW_PAGE_URL ""
#endif
