#pragma once

#include <string>

namespace QelBuildUp {

// Upper case of a UTF-8 text for titles: Latin (with its accented letters), Greek and Cyrillic; other
// scripts have no case and pass unchanged.
std::string TextToUpper(const std::string& text);

}  // namespace QelBuildUp
