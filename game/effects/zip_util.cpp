/*
 * Stubs that ignore their arguments; callers must handle the empty result of ZipDirectoryContents.
 */
#include "game/effects/zip_util.h"

void ZipUtil::Unzip(const std::string&, const std::string&) {}

void ZipUtil::Zip(const std::string&, const std::vector<std::string>&) {}

std::optional<std::string> ZipUtil::ZipDirectoryContents(const std::string&, const std::string&) {
    return std::nullopt;
}
