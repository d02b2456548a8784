#include "liveops/CommonServerDataTable.h"

void CommonServerDataTable::LoadTableSpecOption(const std::map<std::string, std::string>& options) {}
