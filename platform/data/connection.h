#pragma once
// A connection to the database server, opened from the session's connection
// text. Statements are sent as given; outside values go in as "?" parameters,
// quoted here by the server's own escaping for the connection's character set
// (one statement per call: several statements in one text are refused).
//
//   Connection conn(conexionAdo.trimmed());
//   Recordset rs(conn, substituteYear("SELECT * FROM movinv_cab_YYYY WHERE cab_tipo = ?", anio),
//                {tipo});
//   while (!rs.eof()) { numero = rs["cab_numero"].str(20); rs.moveNext(); }
//   conn.execute("UPDATE mae_comprobantes SET com_num = ? WHERE com_tipo = ?", {n, tipo});
//   catch (const DbError& e): msgBox(errorMessage("Abre RS", e), kErrorTitle, 16)
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/data/connection_text.h"
#include "platform/data/value.h"

struct st_mysql;
struct st_mysql_res;

namespace teskal::data {

// Order in which dates read from recordsets come back: "AMD" as the server
// gives them (yyyy-mm-dd), "DMA" day first (dd/mm/yyyy).
enum class DateOrder { AMD, DMA };
// "DMA" (blanks ignored) gives DMA; anything else AMD.
DateOrder dateOrderFrom(std::string_view text);

class Connection {
 public:
  Connection();
  explicit Connection(std::string_view connectionText);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Connects (utf8mb4); throws DbError. Opening an open connection closes it first.
  void open(std::string_view connectionText);
  void open(const ConnectionText& connection);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  // Runs one statement, a CALL included (all its results are read and
  // dropped); returns the rows it changed (found rows for an UPDATE).
  std::uint64_t execute(std::string_view sql, std::initializer_list<Value> params = {});
  std::uint64_t execute(std::string_view sql, std::span<const Value> params);

  // The id the last insert on this connection generated (@@IDENTITY).
  std::uint64_t lastIdentity();
  // The server's id of this connection.
  std::uint64_t threadId() const;

  void setDateOrder(DateOrder order) { dateOrder_ = order; }
  void setDateOrder(std::string_view text) { dateOrder_ = dateOrderFrom(text); }
  DateOrder dateOrder() const { return dateOrder_; }

  // The statement with each "?" (outside literals and comments) replaced by
  // its value, quoted. Throws DbError when the counts differ.
  std::string bind(std::string_view sql, std::span<const Value> params) const;

 private:
  friend class Recordset;
  friend class Transaction;

  // Sends a statement; keeps the first result set when asked (the caller
  // frees it) and drains the rest.
  st_mysql_res* run(std::string_view sql, std::span<const Value> params, bool keepResult,
                    std::uint64_t* affected);
  st_mysql* handle() const;
  [[noreturn]] void fail() const;

  st_mysql* db_ = nullptr;
  DateOrder dateOrder_ = DateOrder::AMD;
  bool inTransaction_ = false;
};

}  // namespace teskal::data
