#pragma once

#include <string>
#include <vector>

// The long-form error reports written to a debug log, each one as its lines between the two
// rules of 61 hyphens (the header line first). Lines outside reports are left out.
std::vector<std::vector<std::string>> errorReports(const std::vector<std::string>& logLines);
