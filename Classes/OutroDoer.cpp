/*
 * Unless overridden, the named outro plays nothing and never calls the selector.
 */
#include "Classes/OutroDoer.h"

void OutroDoer::outroWithCallback(engine::Ref*, engine::SEL_CallFunc, const std::string&) {}
