#pragma once

// Small ustar archives for the ad bundle's tests: good bundles and broken or hostile ones.

#include <cstdint>
#include <string>
#include <vector>

namespace ad_fixtures {

using Bytes = std::vector<uint8_t>;

// One ustar header block with a correct checksum.
Bytes Header(const std::string& name, uint64_t size, char typeflag = '0', const std::string& linkName = "");
// The header, the data padded to whole blocks.
Bytes Member(const std::string& name, const Bytes& data, char typeflag = '0');
// Members one after the other, then two zero blocks.
Bytes Archive(const std::vector<Bytes>& members);
// A pax extended header ('x') carrying "path=<path>", then the member it describes.
Bytes PaxPathMember(const std::string& path, const Bytes& data);

Bytes Text(const std::string& text);
// A small PNG picture (w x h, one colour).
Bytes Png(int width, int height);
// A sprite sheet text with one sprite "icon-a" (and "badge" when asked).
std::string AtlasText(bool withBadge = false);
// The encoded model with one ad per link (weights 1), its server and interval.
Bytes Model(const std::vector<std::string>& links, const std::string& serverURL = "", int64_t secondsTillPoll = 0);

// A bundle of the three parts.
Bytes GoodBundle(const std::vector<std::string>& links = {"com.example.a"});

// Archives that are refused as a whole, each with its reason.
struct Refused {
  const char* label;
  Bytes archive;
  const char* reason = "";  // a piece of the refusal's text
};
std::vector<Refused> RefusedArchives();

}  // namespace ad_fixtures
