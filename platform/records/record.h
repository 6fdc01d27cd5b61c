#pragma once
// Shared records: structs made only of fields (fields.h), bound by name in one
// store per process, so every library that binds "LINKAGE-USUARIO" sees the
// same record.
//
//   struct LINKAGE_USUARIO_T : records::Record<LINKAGE_USUARIO_T> { Text<1> aceptado; ... };
//   auto& u = records::bind<LINKAGE_USUARIO_T>("LINKAGE-USUARIO");
//   u.nombre = "Ana";  u.sub(22, 50);  u.setSub(1, 1, "S");

#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/records/fields.h"

namespace teskal::records {

namespace detail {

std::string readChars(const void* record, std::size_t width, std::size_t pos1, std::size_t len);
void writeChars(void* record, std::size_t width, std::size_t pos1, std::size_t len,
                std::string_view utf8);
char32_t charAt(const void* record, std::size_t width, std::size_t pos1);

using Init = void (*)(void*);
// The process-wide store; lives in the platform library. Throws std::logic_error
// when `name` is already bound with another type.
void* bindRaw(std::string_view name, const char* typeName, std::size_t size, Init init);

}  // namespace detail

// Base of every shared record. Positions count characters from 1, as record
// layouts give them ("characters 101-120").
template <class Derived>
struct Record {
  static constexpr std::size_t width() { return sizeof(Derived) / sizeof(char32_t); }

  // The whole record as UTF-8.
  std::string str() const { return detail::readChars(self(), width(), 1, width()); }
  // Writes the whole record from a text, cut or blank-filled.
  void assign(std::string_view utf8) { detail::writeChars(self(), width(), 1, width(), utf8); }
  std::string sub(std::size_t pos1, std::size_t len) const {
    return detail::readChars(self(), width(), pos1, len);
  }
  // Writes characters pos1..pos1+len-1 from a text, cut or blank-filled.
  void setSub(std::size_t pos1, std::size_t len, std::string_view utf8) {
    detail::writeChars(self(), width(), pos1, len, utf8);
  }
  char32_t at(std::size_t pos1) const { return detail::charAt(self(), width(), pos1); }
  // Back to the blank record: texts blank, numbers zero.
  void clear() { static_cast<Derived&>(*this) = Derived{}; }

 private:
  const void* self() const { return static_cast<const Derived*>(this); }
  void* self() { return static_cast<Derived*>(this); }
};

template <class T>
constexpr std::size_t widthOf() {
  return T::width();
}

// The record bound under `name`, created blank on first use; the same object
// for the same name in every library of the process.
template <class T>
T& bind(std::string_view name) {
  static_assert(std::is_base_of_v<Record<T>, T>, "a shared record derives from Record<T>");
  static_assert(std::is_standard_layout_v<T> && std::is_trivially_destructible_v<T>,
                "a shared record is made only of fields");
  static_assert(sizeof(T) % sizeof(char32_t) == 0 && alignof(T) == alignof(char32_t));
  void* p = detail::bindRaw(name, typeid(T).name(), sizeof(T), [](void* at) { new (at) T(); });
  return *std::launder(static_cast<T*>(p));
}

// The record under its own name, T::kName.
template <class T>
T& bind() {
  return bind<T>(T::kName);
}

}  // namespace teskal::records
