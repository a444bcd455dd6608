#pragma once

#include <string>

// The JSON text with the value of every member whose key holds "token" (any case: "access_token",
// "refresh_token", "accessToken") replaced by "(redacted)", at any depth, for log lines. A text
// that is not JSON comes back as "(not JSON)", so nothing unparsed reaches the log either.
std::string RedactedJson(const std::string& text);
