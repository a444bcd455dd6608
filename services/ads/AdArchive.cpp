#include "services/ads/AdArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace ad_archive {

namespace {

bool EndsWith(const std::string& text, const char* end) {
  const size_t n = std::strlen(end);
  return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// A name that stays inside whatever folder it is taken into.
bool IsSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.find("..") != std::string::npos) return false;
  return name.find('\0') == std::string::npos;
}

bool IsPosixTar(int format) {
  return format == ARCHIVE_FORMAT_TAR_USTAR || format == ARCHIVE_FORMAT_TAR_PAX_INTERCHANGE ||
         format == ARCHIVE_FORMAT_TAR_PAX_RESTRICTED;
}

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

std::string ErrorOf(archive* a, const char* what) {
  const char* text = archive_error_string(a);
  return std::string(what) + (text ? std::string(": ") + text : std::string());
}

ReadResult Refused(std::string reason) {
  ReadResult result;
  result.error = std::move(reason);
  return result;
}

// libarchive takes a lone zero block as the end; what follows it must be zero too.
bool OnlyZerosFrom(std::span<const uint8_t> bytes, size_t from) {
  for (size_t i = from; i < bytes.size(); ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

}  // namespace

Kind KindOf(const std::string& name) {
  if (EndsWith(name, "png")) return Kind::Picture;
  if (EndsWith(name, "txt")) return Kind::Text;
  if (EndsWith(name, "bytes")) return Kind::Model;
  return Kind::Other;
}

ReadResult Read(std::span<const uint8_t> bytes, const Limits& limits) {
  if (bytes.empty()) return {};
  if (bytes.size() % 512 != 0) return Refused("the archive is not a whole number of blocks");
  std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
  if (!a) return Refused("no archive reader");
  // Tar alone, and no compression filter: only the "none" filter is ever tried.
  archive_read_support_format_tar(a.get());
  if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return Refused(ErrorOf(a.get(), "unreadable archive"));
  }
  ReadResult result;
  size_t total = 0;
  archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(a.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK) return Refused(ErrorOf(a.get(), "bad header"));
    if (!IsPosixTar(archive_format(a.get()))) return Refused("not a ustar or pax archive");
    const char* path = archive_entry_pathname(entry);
    const std::string name = path ? path : "";
    if (!IsSafeName(name)) return Refused("entry name \"" + name + "\" leaves the folder");
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) != nullptr ||
        archive_entry_symlink(entry) != nullptr || archive_entry_sparse_count(entry) > 0) {
      return Refused("entry \"" + name + "\" is not a regular file");
    }
    if (!archive_entry_size_is_set(entry) || archive_entry_size(entry) < 0) {
      return Refused("entry \"" + name + "\" has no size");
    }
    const auto size = static_cast<uint64_t>(archive_entry_size(entry));
    Entry out;
    out.name = name;
    out.kind = KindOf(name);
    if (out.kind == Kind::Other) {
      if (archive_read_data_skip(a.get()) != ARCHIVE_OK) return Refused(ErrorOf(a.get(), "entry cut short"));
      result.entries.push_back(std::move(out));
      continue;
    }
    const size_t bound = out.kind == Kind::Picture ? limits.pictureBytes : limits.textBytes;
    if (size > bound) return Refused("entry \"" + name + "\" is larger than " + std::to_string(bound) + " bytes");
    if (size > limits.totalBytes - total) return Refused("the archive holds more than its bound");
    total += static_cast<size_t>(size);
    // The blocks come straight from the archive in memory: the entry views them where they lie
    // in one piece, and is copied only when they do not.
    const uint8_t* begin = nullptr;
    size_t filled = 0;
    bool inPlace = true;
    for (;;) {
      const void* block = nullptr;
      size_t length = 0;
      la_int64_t offset = 0;
      const int read = archive_read_data_block(a.get(), &block, &length, &offset);
      if (read == ARCHIVE_EOF) break;
      if (read != ARCHIVE_OK) return Refused(ErrorOf(a.get(), "entry cut short"));
      if (offset != static_cast<la_int64_t>(filled) || length > static_cast<size_t>(size) - filled) {
        return Refused("entry \"" + name + "\" does not match its size");
      }
      const auto* piece = static_cast<const uint8_t*>(block);
      const bool inInput = piece >= bytes.data() && length <= static_cast<size_t>(bytes.data() + bytes.size() - piece);
      if (inPlace && filled == 0 && inInput) {
        begin = piece;
      } else if (!(inPlace && inInput && piece == begin + filled)) {
        if (inPlace) {
          out.owned.reserve(static_cast<size_t>(size));
          if (begin != nullptr) out.owned.insert(out.owned.end(), begin, begin + filled);
          inPlace = false;
        }
        out.owned.insert(out.owned.end(), piece, piece + length);
      }
      filled += length;
    }
    if (filled != size) return Refused("entry \"" + name + "\" cut short");
    out.data = inPlace ? std::span<const uint8_t>(begin, filled) : std::span<const uint8_t>(out.owned);
    result.entries.push_back(std::move(out));
  }
  // The reader also takes the end of the bytes as the end of the archive: without a zero block
  // after the last entry the download may have stopped between two entries.
  const la_int64_t last = archive_read_header_position(a.get());
  const size_t entriesEnd = last < 0 ? bytes.size() : static_cast<size_t>(last);
  if (entriesEnd + 512 > bytes.size() || !OnlyZerosFrom(bytes.first(entriesEnd + 512), entriesEnd)) {
    return Refused("the archive ends without its end block");
  }
  // The reader stops at the first zero block; a non-zero block after it is a broken archive.
  const la_int64_t consumed = archive_filter_bytes(a.get(), 0);
  const size_t end = consumed < 0 ? 0 : static_cast<size_t>(consumed);
  if (!OnlyZerosFrom(bytes, std::min(end, bytes.size()))) {
    return Refused("a zero block is followed by data");
  }
  return result;
}

namespace {

void PutOctal(uint8_t* field, size_t width, uint64_t value) {
  // width - 1 octal digits, most significant first, and a terminating NUL.
  field[width - 1] = 0;
  for (size_t i = width - 1; i-- > 0;) {
    field[i] = static_cast<uint8_t>('0' + (value & 7));
    value >>= 3;
  }
}

}  // namespace

std::vector<uint8_t> WriteUstar(const std::vector<FileEntry>& files, int64_t modifiedUnixSeconds) {
  std::vector<uint8_t> out;
  for (const FileEntry& file : files) {
    uint8_t header[512] = {};
    std::memcpy(header, file.name.data(), std::min<size_t>(file.name.size(), 100));
    PutOctal(header + 100, 8, 0644);
    PutOctal(header + 108, 8, 0);
    PutOctal(header + 116, 8, 0);
    PutOctal(header + 124, 12, file.data.size());
    PutOctal(header + 136, 12, static_cast<uint64_t>(modifiedUnixSeconds < 0 ? 0 : modifiedUnixSeconds));
    header[156] = '0';
    std::memcpy(header + 257, "ustar", 6);  // magic "ustar\0"
    header[263] = '0';
    header[264] = '0';
    std::memset(header + 148, ' ', 8);
    unsigned sum = 0;
    for (uint8_t b : header) sum += b;
    std::snprintf(reinterpret_cast<char*>(header + 148), 8, "%06o", sum);
    header[155] = ' ';
    out.insert(out.end(), header, header + 512);
    out.insert(out.end(), file.data.begin(), file.data.end());
    out.resize((out.size() + 511) / 512 * 512, 0);
  }
  out.resize(out.size() + 1024, 0);
  return out;
}

}  // namespace ad_archive
