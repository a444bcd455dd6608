#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Loads each named asset afresh from the shipped assets folder as its registered type and returns
// the error lines logged for those that could not be read ("Name: line"); empty when every one
// reads strictly.
std::vector<std::string> ShippedAssetErrors(std::initializer_list<std::string_view> names);
