/*
 * Supplies an empty default, so an owner may ignore the routed failures.
 */
#include "Classes/API/HomeApiAccessorDelegate.h"

void HomeApiAccessorDelegate::requestFailed(HomeApiAccessor*, int, engine::Dictionary*) {}
