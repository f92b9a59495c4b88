/*
 * Ties begin() and end() of the shared memo to a scope's lifetime, exceptions included.
 */
#include "engine/platform/FileLookupScope.h"

#include "engine/platform/FileUtils.h"

namespace engine {

FileLookupScope::FileLookupScope() { FileUtils::getInstance()->getLookupMemo().begin(); }

FileLookupScope::~FileLookupScope() { FileUtils::getInstance()->getLookupMemo().end(); }

}  // namespace engine
