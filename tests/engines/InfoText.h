#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fd::test {

using InfoPairs = std::vector<std::pair<std::string, std::string>>;

// \key\value\key\value, in the given order.
std::string InfoString(const InfoPairs& pairs);

// The value of a key in a reply holding an info string; it ends at the next \ or line break.
std::optional<std::string> InfoValue(const std::string& reply, const std::string& key);

}  // namespace fd::test
