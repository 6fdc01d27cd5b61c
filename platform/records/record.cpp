/*
 * Keeps one block of memory per record name and hands out its address, creating the block on first
 * use. The character functions then read and write such a block, or any other record, as an array
 * of char32_t. Binding is done under a lock; character access takes none.
 */
#include "platform/records/record.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace teskal::records::detail {

namespace {

struct Entry {
  std::string typeName;  // a copy: the type's library may be unloaded later
  std::size_t size;
  // Held by pointer, so the address given out stays the same when the Entry is moved into the map.
  std::unique_ptr<std::byte[]> storage;
};

struct Store {
  std::mutex mutex;
  std::map<std::string, Entry, std::less<>> entries;
};

// Never destroyed: records outlive every library and static that uses them.
Store& store() {
  static Store* s = new Store;
  return *s;
}

}  // namespace

void* bindRaw(std::string_view name, const char* typeName, std::size_t size, Init init) {
  Store& s = store();
  // Held through init, so no other thread can get a record that is half built.
  std::lock_guard lock(s.mutex);
  auto it = s.entries.find(name);
  if (it == s.entries.end()) {
    // Built before it enters the map: if init throws, the name stays unbound.
    Entry e{typeName, size, std::make_unique<std::byte[]>(size)};
    init(e.storage.get());
    it = s.entries.emplace(std::string(name), std::move(e)).first;
  } else if (it->second.typeName != typeName || it->second.size != size) {
    throw std::logic_error("El registro compartido \"" + std::string(name) +
                           "\" ya está ligado con otra estructura");
  }
  return it->second.storage.get();
}

std::string readChars(const void* record, std::size_t width, std::size_t pos1, std::size_t len) {
  // Checked before the offset is computed, since pos1 - 1 would wrap around for 0.
  checkRange(pos1, len, width);
  std::u32string chars(len, U' ');
  std::memcpy(chars.data(), static_cast<const std::byte*>(record) + (pos1 - 1) * sizeof(char32_t),
              len * sizeof(char32_t));
  return encodeUtf8(chars);
}

void writeChars(void* record, std::size_t width, std::size_t pos1, std::size_t len,
                std::string_view utf8) {
  checkRange(pos1, len, width);
  // Blanks first: decodeUtf8 writes only the characters it finds, and the rest of the range must
  // end up blank.
  std::u32string chars(len, U' ');
  decodeUtf8(utf8, chars.data(), len);
  std::memcpy(static_cast<std::byte*>(record) + (pos1 - 1) * sizeof(char32_t), chars.data(),
              len * sizeof(char32_t));
}

char32_t charAt(const void* record, std::size_t width, std::size_t pos1) {
  checkRange(pos1, 1, width);
  char32_t c;
  std::memcpy(&c, static_cast<const std::byte*>(record) + (pos1 - 1) * sizeof(char32_t), sizeof c);
  return c;
}

}  // namespace teskal::records::detail
