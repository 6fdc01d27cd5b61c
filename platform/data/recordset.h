#pragma once
// The rows of a query, read on the client: move first, move next, end of
// file, fields by name (any case) or position. A recordset opened on an empty
// selection of one table ("SELECT * FROM t WHERE 1=0") also adds rows:
// addNew, set, update.
//
// openForwardOnly reads instead the rows as the server sends them, one at a
// time in constant memory (a year of movement lines): move next and end of
// file only, and its connection runs nothing else until the last row was read
// or the recordset closed.
//
// A recordset never outlives its connection's link: once the connection is
// closed, opened again, lost or destroyed, what needs the connection (adding
// rows, the rows a forward-only read had not reached) throws DbError; the
// rows of an ordinary recordset were read whole and stay readable.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/value.h"

struct st_mysql_res;

namespace teskal::data {

class Recordset;

// One field of the current row. NULL reads as an empty text (blanks at a
// width) and as zero; dates and times come back in the recordset's date order.
class Field {
 public:
  std::string str() const;
  std::string str(std::size_t width) const;  // cut at width characters, blank-filled
  std::int64_t int64() const;                // whole part; throws DbError on a non-number
  Decimal decimal() const;                   // exact; throws DbError on a non-number
  bool boolean() const;                      // not zero
  bool isNull() const;
  const std::string& name() const;

 private:
  friend class Recordset;
  Field(const Recordset& rs, std::size_t index) : rs_(&rs), index_(index) {}
  std::string converted(const char* p, std::size_t n) const;
  const Recordset* rs_;
  std::size_t index_;
};

class Recordset {
 public:
  Recordset();
  Recordset(Connection& conn, std::string_view sql, std::initializer_list<Value> params = {});
  ~Recordset();
  Recordset(Recordset&& other) noexcept;
  Recordset& operator=(Recordset&& other) noexcept;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Runs the query and reads all its rows; a CALL keeps the procedure's first
  // result set. Positions on the first row. Throws DbError.
  void open(Connection& conn, std::string_view sql, std::initializer_list<Value> params = {});
  void open(Connection& conn, std::string_view sql, std::span<const Value> params);
  // Runs the query and positions on its first row, reading rows as they come.
  void openForwardOnly(Connection& conn, std::string_view sql,
                       std::initializer_list<Value> params = {});
  void openForwardOnly(Connection& conn, std::string_view sql, std::span<const Value> params);
  // Ends a forward-only read early: the rows not read yet are read and dropped.
  void close();
  bool isOpen() const { return open_; }

  // On a forward-only recordset, only while on its first row.
  void moveFirst();
  // Throws DbError when a forward-only read fails on its way (its connection
  // lost, closed, or the server's failure): an end of file always means every
  // row was read.
  void moveNext();
  // Throws DbError when a forward-only read was cut short by its connection.
  bool eof() const;
  // Throws DbError on a forward-only recordset, which cannot know it.
  std::uint64_t recordCount() const;

  std::size_t fieldCount() const { return columns_.size(); }
  Field field(std::string_view name) const {  // throws DbError when there is no such field
    return Field(*this, indexOf(name));
  }
  Field field(std::size_t index) const;
  Field operator[](std::string_view name) const { return field(name); }
  Field operator[](const char* name) const { return field(std::string_view(name)); }
  Field operator[](int index) const { return field(static_cast<std::size_t>(index)); }

  // Defaults to the connection's order at open.
  void setDateOrder(DateOrder order) { dateOrder_ = order; }

  // Starts a new row; set() gives values to its fields, update() inserts it
  // into the selection's table, which fills the fields not set with their
  // defaults. Throws DbError.
  void addNew();
  void set(std::string_view name, Value value);
  void update();

 private:
  friend class Field;
  struct Column {
    std::string name;        // as the query names it
    std::string key;         // the name in lower case, to find it by
    std::uint32_t hash = 0;  // of `key`, so a search compares names only on a likely match
    std::string orgName;     // the table's own column name
    std::string table;       // the table's own name
    std::string schema;
    int type = 0;
    bool isDate = false;
    bool isBit = false;
  };
  // Whether a field's text is not the server's as it stands.
  bool converts(const Column& c) const {
    return c.isBit || (c.isDate && dateOrder_ == DateOrder::DMA);
  }

  // Loops read the same fields in the same order row after row, so the field
  // after the one found last is tried first. Reading rows is the hot path:
  // these stay inline.
  std::size_t indexOf(std::string_view name) const {
    const std::size_t i = nextHint_;
    if (i < columns_.size() && sameKey(columns_[i].key, name)) {
      nextHint_ = i + 1 == columns_.size() ? 0 : i + 1;
      return i;
    }
    return search(name);
  }
  static bool sameKey(const std::string& key, std::string_view name) {
    if (key.size() != name.size()) return false;
    for (std::size_t j = 0; j < key.size(); ++j) {
      const char c = name[j];
      if (key[j] != (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c)) return false;
    }
    return true;
  }
  std::size_t search(std::string_view name) const;
  // FNV-1a of the name in lower case.
  static std::uint32_t keyHash(std::string_view name) {
    std::uint32_t x = 2166136261u;
    for (const char c : name) {
      x ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      x *= 16777619u;
    }
    return x;
  }
  // The current row's value (null pointer for NULL) and its length.
  const char* value(std::size_t index, std::size_t* length) const {
    if (!row_) noCurrentRow();
    *length = lengths_[index];
    return row_[index];
  }
  [[noreturn]] void noCurrentRow() const;
  void readColumns();
  // The connection, while its link lives; throws DbError otherwise.
  Connection& connection() const;
  // Called by the connection when it closes under a forward-only read: the
  // rows not read are gone with it.
  friend class Connection;
  void abandon();

  bool open_ = false;
  bool forwardOnly_ = false;
  bool abandoned_ = false;
  bool moved_ = false;  // a forward-only read has left its first row
  std::weak_ptr<Connection* const> link_;
  st_mysql_res* result_ = nullptr;
  char** row_ = nullptr;
  unsigned long* lengths_ = nullptr;
  std::vector<Column> columns_;
  // Open addressing over the columns' hashes: slot -> column + 1, 0 empty.
  std::vector<std::uint16_t> slots_;
  mutable std::size_t nextHint_ = 0;
  DateOrder dateOrder_ = DateOrder::AMD;
  std::optional<std::vector<std::optional<Value>>> newRow_;
};

inline std::string Field::str() const {
  std::size_t n = 0;
  const char* p = rs_->value(index_, &n);
  if (!p) return {};
  if (rs_->converts(rs_->columns_[index_])) return converted(p, n);
  return std::string(p, n);
}

inline bool Field::isNull() const {
  std::size_t n = 0;
  return rs_->value(index_, &n) == nullptr;
}

}  // namespace teskal::data
