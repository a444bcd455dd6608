/*
 * Builds small tar archives in memory for tests of the ad bundle reader: one good bundle and a
 * list of archives that must be refused. Header makes a 512-byte block, Member adds the data and
 * its padding, and Archive joins members and closes them with the end blocks. The refused cases
 * either damage a good bundle or skip one of these steps, and each carries a label and a part of
 * the expected error text.
 */
#include "services/ads/testing/AdArchiveFixtures.h"

#include <cstdio>
#include <cstring>

#include "engine/Texture2D.h"
#include "save/records/ProtoSerializer.h"
#include "services/ads/AdModels.h"

namespace ad_fixtures {

namespace {

// Writes from the last digit backwards, three bits at a time. With width 8, 0644 becomes "0000644"
// and a NUL; bits that do not fit in the digits are dropped.
void Octal(uint8_t* field, size_t width, uint64_t value) {
  // width - 1 octal digits, most significant first, and a terminating NUL.
  field[width - 1] = 0;
  for (size_t i = width - 1; i-- > 0;) {
    field[i] = static_cast<uint8_t>('0' + (value & 7));
    value >>= 3;
  }
}

// The sum counts the checksum field itself as eight spaces, so they are filled in first, and every
// other header byte must be final before this call. Six digits are enough: 512 * 255 = 130560 is
// 377000 in octal. The field ends up as six digits, a NUL and a space.
void Checksum(uint8_t* header) {
  std::memset(header + 148, ' ', 8);
  unsigned sum = 0;
  for (int i = 0; i < 512; ++i) sum += header[i];
  std::snprintf(reinterpret_cast<char*>(header + 148), 8, "%06o", sum);
  header[155] = ' ';
}

// Rounds up to whole 512-byte blocks: 1 byte becomes 512, while 0 and 512 stay as they are.
void Pad(Bytes& out) { out.resize((out.size() + 511) / 512 * 512, 0); }

}  // namespace

// The size is written as given and not compared with any data, which lets a test declare more than
// it supplies. Names and link names are cut at 100 bytes.
Bytes Header(const std::string& name, uint64_t size, char typeflag, const std::string& linkName) {
  Bytes h(512, 0);
  std::memcpy(h.data(), name.data(), std::min<size_t>(name.size(), 100));
  Octal(h.data() + 100, 8, 0644);
  Octal(h.data() + 108, 8, 0);
  Octal(h.data() + 116, 8, 0);
  Octal(h.data() + 124, 12, size);
  Octal(h.data() + 136, 12, 0);
  h[156] = static_cast<uint8_t>(typeflag);
  std::memcpy(h.data() + 157, linkName.data(), std::min<size_t>(linkName.size(), 100));
  // Six bytes are copied to include the NUL that ends the magic text.
  std::memcpy(h.data() + 257, "ustar", 6);
  h[263] = '0';
  h[264] = '0';
  Checksum(h.data());
  return h;
}

// The header is a full block already, so the padding falls on the data alone: 2000 bytes give 512
// + 2048 = 2560.
Bytes Member(const std::string& name, const Bytes& data, char typeflag) {
  Bytes out = Header(name, data.size(), typeflag);
  out.insert(out.end(), data.begin(), data.end());
  Pad(out);
  return out;
}

Bytes Archive(const std::vector<Bytes>& members) {
  Bytes out;
  for (const Bytes& m : members) out.insert(out.end(), m.begin(), m.end());
  // Two zero blocks mark the end of a tar archive.
  out.resize(out.size() + 1024, 0);
  return out;
}

// Puts a pax header in front of an entry to give it a different path. For "../../ads.png" the
// record is 20 characters without its length; 21 does not fit, since two digits make it 22, and 22
// does. The 'x' member must come directly before the entry it describes.
Bytes PaxPathMember(const std::string& path, const Bytes& data) {
  std::string record = " path=" + path + "\n";
  // The record's length counts its own digits.
  size_t length = record.size() + 1;
  while (std::to_string(length).size() + record.size() != length) ++length;
  record = std::to_string(length) + record;
  Bytes out = Member("PaxHeader/entry", Text(record), 'x');
  Bytes member = Member("entry.png", data);
  out.insert(out.end(), member.begin(), member.end());
  return out;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Png(int width, int height) {
  // Four bytes per pixel, each 200; the cast comes first so that the product is computed in
  // size_t.
  engine::Texture2D picture(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200));
  return *picture.EncodeToPNG();
}

// Both frames fit the 16 x 8 picture of GoodBundle: the icon covers x 0 to 7 and the badge x 8 to
// 11. The icon also has a trimmed source size, 10 x 12 around an 8 x 8 frame. The closing braces
// come last so that the badge can be added inside "frames".
std::string AtlasText(bool withBadge) {
  std::string text =
      R"({"frames":{"icon-a.png":{"frame":{"x":0,"y":0,"w":8,"h":8},"spriteSourceSize":{"x":1,"y":2,"w":8,"h":8},)"
      R"("sourceSize":{"w":10,"h":12}})";
  if (withBadge) text += R"(,"badge.png":{"frame":{"x":8,"y":0,"w":4,"h":4}})";
  return text + "}}";
}

Bytes Model(const std::vector<std::string>& links, const std::string& serverURL, int64_t secondsTillPoll) {
  InAppAdsModel model;
  for (const std::string& link : links) {
    AdConfigModel ad;
    ad.actionLink = link;
    ad.iconImage = "icon-a";
    ad.weight = 1;
    model.adConfig.push_back(ad);
  }
  // An empty argument leaves the field unset instead of writing an empty text.
  if (!serverURL.empty()) model.serverURL = serverURL;
  model.secondsTillPoll = secondsTillPoll;
  return *ProtoSerializer::Encode(model);
}

Bytes GoodBundle(const std::vector<std::string>& links) {
  return Archive(
      {Member("ads.png", Png(16, 8)), Member("ads.txt", Text(AtlasText())), Member("config.bytes", Model(links))});
}

// Each case should break a single rule, so that the expected text names the check that refused it.
std::vector<Refused> RefusedArchives() {
  std::vector<Refused> out;
  const Bytes good = GoodBundle();
  {
    Bytes a = good;
    // Inside the second header's name: its checksum no longer holds.
    a[Member("ads.png", Png(16, 8)).size() + 20] ^= 0x01;
    out.push_back({"a bad header checksum", a, "Damaged tar archive"});
  }
  {
    Bytes a = Member("ads.png", Png(16, 8));
    // One zero block, then more data: a reader that simply stopped at the first zero block would
    // miss the second entry.
    a.resize(a.size() + 512, 0);
    Bytes rest = Member("config.bytes", Model({"com.example.b"}));
    a.insert(a.end(), rest.begin(), rest.end());
    a.resize(a.size() + 1024, 0);
    out.push_back({"a zero block followed by data", a, "a zero block is followed by data"});
  }
  {
    Bytes member = Member("ads.txt", Text(std::string(2000, ' ')));
    member.resize(512 + 1024);  // the data stops after two of its four blocks
    out.push_back({"an entry cut short", member, "cut short"});
  }
  {
    Bytes a = good;
    // 300 bytes past the first member is not a multiple of 512.
    a.resize(Member("ads.png", Png(16, 8)).size() + 300);  // the archive stops inside a header
    out.push_back({"an archive cut short", a, "whole number of blocks"});
  }
  {
    // Whole entries and no end block: a download that stopped between two entries.
    const size_t picture = Member("ads.png", Png(16, 8)).size();
    const size_t text = Member("ads.txt", Text(AtlasText())).size();
    // Both cuts fall on block borders, so neither the size nor a header gives the damage away.
    for (size_t cut : {picture, picture + text}) {
      Bytes a = good;
      a.resize(cut);
      out.push_back({"an archive cut off after an entry", a, "ends without its end block"});
    }
  }
  out.push_back({"a picture above 8 MB, by its header",
                 [] {
                   // The header declares 8388609 bytes, one above the limit, and no data follows:
                   // the refusal has to come from the declared size.
                   Bytes a = Header("ads.png", 8 * 1024 * 1024 + 1);
                   a.resize(a.size() + 1024, 0);
                   return a;
                 }(),
                 "larger than 8388608"});
  // 262145 bytes, one more than the limit.
  out.push_back(
      {"a text above 256 KB", Archive({Member("ads.txt", Bytes(256 * 1024 + 1, ' '))}), "larger than 262144"});
  out.push_back(
      {"a model above 256 KB", Archive({Member("config.bytes", Bytes(256 * 1024 + 1, 0))}), "larger than 262144"});
  out.push_back({"a directory", Archive({Member("ads.png/", {}, '5')}), "not a regular file"});
  // The entry names are expected ones and the size is 0, so a bare header is a whole entry and the
  // type flag alone is at fault.
  out.push_back({"a symbolic link", Archive({Header("ads.png", 0, '2', "/etc/passwd")}), "not a regular file"});
  out.push_back({"a hard link", Archive({Header("ads.txt", 0, '1', "config.bytes")}), "not a regular file"});
  out.push_back({"an absolute name", Archive({Member("/tmp/ads.png", Png(4, 4))}), "leaves the folder"});
  out.push_back({"a name with ..", Archive({Member("../ads.txt", Text(AtlasText()))}), "leaves the folder"});
  // The entry's own name, "entry.png", stays inside the folder, so the path from the pax record
  // has to be the one checked.
  out.push_back({"a pax path with ..", Archive({PaxPathMember("../../ads.png", Png(4, 4))}), "leaves the folder"});
  out.push_back(
      {"a picture that does not decode", Archive({Member("ads.png", Text("not a picture"))}), "does not decode"});
  out.push_back({"an atlas text that is not JSON", Archive({Member("ads.txt", Text("{frames"))}), "is not JSON"});
  // One ad whose linkType (field 2, varint) is 7.
  out.push_back({"a model with a bad linkType", Archive({Member("config.bytes", Bytes{0x0A, 0x02, 0x10, 0x07})}),
                 "does not decode"});
  out.push_back({"a compressed archive",
                 [] {
                   Bytes a = {0x1F, 0x8B, 0x08, 0x00};
                   // Filled up to two whole blocks, so the length is no reason to refuse it and
                   // the leading bytes decide.
                   a.resize(1024, 0);
                   return a;
                 }(),
                 "Unrecognized archive format"});
  return out;
}

}  // namespace ad_fixtures
