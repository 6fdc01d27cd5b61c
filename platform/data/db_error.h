#pragma once
// The failure of a database operation, with what the forms show and test:
// kind, native number, short code, SQL state, data-access status, description.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace teskal::data {

// Data-access status codes (the values the forms compare with).
inline constexpr std::int32_t kStatusFailed = static_cast<std::int32_t>(0x80004005);
inline constexpr std::int32_t kStatusCommandError = static_cast<std::int32_t>(0x80040E14);
inline constexpr std::int32_t kStatusIntegrity = static_cast<std::int32_t>(0x80040E2F);
inline constexpr std::int32_t kStatusPermission = static_cast<std::int32_t>(0x80040E09);
inline constexpr std::int32_t kStatusTableMissing = static_cast<std::int32_t>(0x80040E37);

// Kind of a failure raised before the server answered (no connection, lost
// connection, a fault found on the client side).
inline constexpr std::string_view kKindClient = "1";

// Title of every database-error message box.
inline constexpr std::string_view kErrorTitle = "Teskal - Valida Base de Datos";

class DbError : public std::exception {
 public:
  DbError(std::string kind, unsigned number, std::string sqlState, std::int32_t status,
          std::string description);

  // A failure found by this layer itself, before anything reached the server.
  static DbError client(unsigned number, std::string description);

  const char* what() const noexcept override { return description_.c_str(); }

  // "1" for a failure before the server answered; otherwise the class of the
  // server's SQL state (its first two characters, such as "42" or "23").
  const std::string& kind() const { return kind_; }
  unsigned number() const { return number_; }  // native MariaDB error number
  std::uint16_t code() const { return static_cast<std::uint16_t>(number_ & 0xFFFF); }
  const std::string& sqlState() const { return sqlState_; }
  std::int32_t status() const { return status_; }
  const std::string& description() const { return description_; }

  bool isClientKind() const { return kind_ == kKindClient; }

 private:
  std::string kind_;
  unsigned number_;
  std::string sqlState_;
  std::int32_t status_;
  std::string description_;
};

// The system's standard database-error text: "Se generó error en el Método "
// + the method name as a 20-character field, then "-  Error No. " + number and
// description for a failure of kind "1", otherwise "-  Error Id. " + the
// description (at most 256 characters).
std::string errorMessage(std::string_view method, const DbError& error);

}  // namespace teskal::data
