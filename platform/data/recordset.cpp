/*
 * Runs statements through a connection and gives their rows out one at a time, converting a value
 * only when a field is read. open holds the whole result on the client, while openForwardOnly
 * makes the recordset the reader of the connection's stream, so moving, closing and losing the
 * connection must all keep that registration right. Both routes fill the column list and its hash
 * slots before the first row is fetched. Added rows are gathered in newRow_ and sent as one
 * INSERT, through a weak link that tells when the connection is gone.
 */
#include "platform/data/recordset.h"

#include <errmsg.h>
#include <mysql.h>

#include <charconv>
#include <utility>

#include "platform/data/db_error.h"
#include "platform/data/fixed_text.h"

namespace teskal::data {
namespace {

// A backtick inside the name is doubled, so a`b becomes `a``b` and stays one identifier.
std::string quoteName(std::string_view name) {
  std::string out = "`";
  for (char c : name) {
    out += c;
    if (c == '`') out += '`';
  }
  return out + '`';
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool isDateType(int t) {
  return t == MYSQL_TYPE_DATE || t == MYSQL_TYPE_NEWDATE || t == MYSQL_TYPE_DATETIME ||
         t == MYSQL_TYPE_TIMESTAMP;
}

}  // namespace

// --- Field -------------------------------------------------------------------

std::string Field::converted(const char* p, std::size_t n) const {
  // A BIT value arrives as raw bytes, so its text is the number they form: a set BIT(1) reads "1".
  if (rs_->columns_[index_].isBit) return std::to_string(int64());
  // Anything shorter than a full date passes through unchanged, since the fixed positions below
  // need ten characters.
  if (n < 10) return std::string(p, n);
  // yyyy-mm-dd[ time] -> dd/mm/yyyy[ time]
  std::string out;
  out.reserve(n);
  // 2026-03-05 14:07:09 becomes 05/03/2026 and keeps everything from position 10, the blank and
  // the time, as it was.
  out.append(p + 8, 2).append(1, '/').append(p + 5, 2).append(1, '/').append(p, 4);
  out.append(p + 10, n - 10);
  return out;
}

std::string Field::str(std::size_t width) const { return fitText(str(), width); }

std::int64_t Field::int64() const {
  std::size_t n = 0;
  const char* p = rs_->value(index_, &n);
  if (!p) return 0;
  if (rs_->columns_[index_].isBit) {
    std::int64_t v = 0;
    // The first byte is the highest: bytes 1 and 2 give 1 * 256 + 2 = 258.
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
  }
  const char* end = p + n;
  while (p < end && *p == ' ') ++p;
  while (end > p && end[-1] == ' ') --end;
  // A text of nothing but blanks counts as zero, like NULL.
  if (p == end) return 0;
  std::int64_t v = 0;
  // from_chars takes a minus sign but not a plus, so a leading plus is stepped over. A value
  // beyond 64 bits sets ec and ends in the DbError below, as does "12.5x" through the check of the
  // digits after the point.
  auto [stop, ec] = std::from_chars(p + (*p == '+' ? 1 : 0), end, v);
  // Decimals keep their whole part: "12.50" reads 12.
  bool ok = ec == std::errc() && (stop == end || *stop == '.');
  for (const char* q = stop + (stop < end ? 1 : 0); ok && q < end; ++q) ok = *q >= '0' && *q <= '9';
  if (!ok)
    throw DbError::client(CR_UNKNOWN_ERROR, "El campo " + name() + " no tiene un valor numérico");
  return v;
}

Decimal Field::decimal() const {
  std::size_t n = 0;
  const char* p = rs_->value(index_, &n);
  if (!p) return Decimal();
  if (rs_->columns_[index_].isBit) return Decimal(int64());
  if (auto d = Decimal::parse(std::string_view(p, n))) return *d;
  // Blank texts that parse refuses read as zero, as int64 reads them; whatever else it refuses
  // throws.
  if (std::string_view(p, n).find_first_not_of(' ') == std::string_view::npos) return Decimal();
  throw DbError::client(CR_UNKNOWN_ERROR, "El campo " + name() + " no tiene un valor numérico");
}

bool Field::boolean() const { return int64() != 0; }

const std::string& Field::name() const { return rs_->columns_[index_].name; }

// --- Recordset ---------------------------------------------------------------

Recordset::Recordset() = default;

Recordset::Recordset(Connection& conn, std::string_view sql, std::initializer_list<Value> params) {
  open(conn, sql, params);
}

Recordset::~Recordset() { close(); }

// The member defaults make this an empty, closed recordset first, so the close() inside the
// assignment finds nothing to release.
Recordset::Recordset(Recordset&& o) noexcept { *this = std::move(o); }

Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    close();
    // Exchanging these flags and pointers leaves the source closed, at end of file and without a
    // result, so its destructor frees nothing a second time.
    open_ = std::exchange(o.open_, false);
    forwardOnly_ = std::exchange(o.forwardOnly_, false);
    abandoned_ = std::exchange(o.abandoned_, false);
    moved_ = std::exchange(o.moved_, false);
    link_ = std::move(o.link_);
    o.link_.reset();
    result_ = std::exchange(o.result_, nullptr);
    row_ = std::exchange(o.row_, nullptr);
    lengths_ = std::exchange(o.lengths_, nullptr);
    columns_ = std::move(o.columns_);
    slots_ = std::move(o.slots_);
    nextHint_ = o.nextHint_;
    dateOrder_ = o.dateOrder_;
    newRow_ = std::move(o.newRow_);
    // The connection tells the reader of its stream when it closes.
    if (forwardOnly_ && result_)
      if (auto conn = link_.lock(); conn && (*conn)->stream_ == &o) (*conn)->stream_ = this;
  }
  return *this;
}

void Recordset::open(Connection& conn, std::string_view sql, std::initializer_list<Value> params) {
  open(conn, sql, std::span<const Value>(params.begin(), params.size()));
}

void Recordset::open(Connection& conn, std::string_view sql, std::span<const Value> params) {
  // The previous result goes first: if it is a stream on this same connection, the new statement
  // could not run until it had ended. If the run then throws, the recordset stays closed.
  close();
  result_ = conn.run(sql, params, true, nullptr);
  open_ = true;
  link_ = conn.link();
  dateOrder_ = conn.dateOrder();
  if (!result_) return;  // a statement without rows: an empty recordset
  readColumns();
  moveFirst();
}

void Recordset::openForwardOnly(Connection& conn, std::string_view sql,
                                std::initializer_list<Value> params) {
  openForwardOnly(conn, sql, std::span<const Value>(params.begin(), params.size()));
}

void Recordset::openForwardOnly(Connection& conn, std::string_view sql,
                                std::span<const Value> params) {
  close();
  result_ = conn.startStream(sql, params, this);
  open_ = true;
  forwardOnly_ = true;
  link_ = conn.link();
  dateOrder_ = conn.dateOrder();
  if (!result_) return;
  readColumns();
  moveNext();
  // moveNext marks the recordset as moved, but this first fetch only reached the first row, so
  // moveFirst must still be allowed.
  moved_ = false;
}

void Recordset::readColumns() {
  const unsigned count = mysql_num_fields(result_);
  const MYSQL_FIELD* fields = mysql_fetch_fields(result_);
  columns_.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const MYSQL_FIELD& f = fields[i];
    Column c;
    c.name.assign(f.name, f.name_length);
    c.key = c.name;
    for (char& ch : c.key) ch = lowerAscii(ch);
    c.hash = keyHash(c.key);
    c.orgName.assign(f.org_name, f.org_name_length);
    c.table.assign(f.org_table, f.org_table_length);
    c.schema.assign(f.db, f.db_length);
    c.type = f.type;
    c.isDate = isDateType(f.type);
    c.isBit = f.type == MYSQL_TYPE_BIT;
    columns_.push_back(std::move(c));
  }
  // The size is a power of two, so that size - 1 works as a mask, and at least twice the column
  // count, so that probing meets an empty slot and stops. Ten columns need 20, which gives 32.
  std::size_t size = 16;
  while (size < 2 * columns_.size()) size *= 2;
  slots_.assign(size, 0);
  // A slot stores the index plus one in 16 bits, with 0 for empty, so 65534 is the last index that
  // fits.
  for (std::size_t i = 0; i < columns_.size() && i < 0xFFFF; ++i) {
    std::size_t s = columns_[i].hash & (size - 1);
    while (slots_[s]) s = (s + 1) & (size - 1);
    slots_[s] = static_cast<std::uint16_t>(i + 1);
  }
}

void Recordset::close() {
  // A stream is ended through its connection, which may be gone; a stored result belongs to this
  // object and is simply freed.
  if (forwardOnly_ && result_) {
    try {
      connection().endStream(result_);
    } catch (const DbError&) {
      // Closing drops the rest; a failure there leaves nothing to report to.
    }
  } else if (result_) {
    mysql_free_result(result_);
  }
  result_ = nullptr;
  row_ = nullptr;
  lengths_ = nullptr;
  open_ = forwardOnly_ = abandoned_ = moved_ = false;
  link_.reset();
  columns_.clear();
  slots_.clear();
  nextHint_ = 0;
  newRow_.reset();
}

void Recordset::abandon() {
  // The rows not read yet live in the connection's buffers, which go with it:
  // the result must not read them when freed.
  result_->handle = nullptr;
  mysql_free_result(result_);
  result_ = nullptr;
  row_ = nullptr;
  lengths_ = nullptr;
  abandoned_ = true;
}

Connection& Recordset::connection() const {
  if (auto conn = link_.lock()) return **conn;
  throw DbError::client(CR_UNKNOWN_ERROR, open_ ? "La conexión del conjunto de registros se cerró"
                                                : "El conjunto de registros no está abierto");
}

void Recordset::moveFirst() {
  if (forwardOnly_ && moved_)
    throw DbError::client(CR_UNKNOWN_ERROR,
                          "El conjunto de registros de solo avance no vuelve al primero");
  // A forward-only read that has not moved is already on its first row, so nothing needs doing.
  if (!result_ || forwardOnly_) return;
  mysql_data_seek(result_, 0);
  moveNext();
}

void Recordset::moveNext() {
  if (!result_) {
    // Past the end this does nothing, unless the stream was cut short, which must throw.
    if (abandoned_) noCurrentRow();
    return;
  }
  row_ = mysql_fetch_row(result_);
  lengths_ = row_ ? mysql_fetch_lengths(result_) : nullptr;
  if (!forwardOnly_) return;
  moved_ = true;
  if (row_) return;
  // The end of the stream, or a failure on its way.
  MYSQL_RES* r = std::exchange(result_, nullptr);
  Connection& conn = connection();
  // mysql_fetch_row returns null both at the end and on a failure; only the error number tells
  // them apart.
  if (mysql_errno(conn.handle()) != 0) {
    // The stream is unregistered and the result cut from its handle before it is freed, so that
    // mysql_free_result does not try to read the remaining rows from the failed connection.
    conn.stream_ = nullptr;
    r->handle = nullptr;
    mysql_free_result(r);
    conn.fail();
  }
  conn.endStream(r);
}

bool Recordset::eof() const {
  // A read cut short by its connection must not look like one that ended.
  if (abandoned_) noCurrentRow();
  return row_ == nullptr;
}

std::uint64_t Recordset::recordCount() const {
  if (forwardOnly_)
    throw DbError::client(
        CR_UNKNOWN_ERROR,
        "Un conjunto de registros de solo avance no sabe cuántos registros tiene");
  return result_ ? mysql_num_rows(result_) : 0;
}

std::size_t Recordset::search(std::string_view name) const {
  const std::uint32_t hash = keyHash(name);
  // The first column of a name wins, as in a scan: probing meets the columns
  // in the order they were placed.
  const std::size_t mask = slots_.size() - 1;
  // A closed recordset has no slots and its mask wraps round, so the emptiness test must come
  // before the first slot is read.
  for (std::size_t s = hash & mask; !slots_.empty() && slots_[s]; s = (s + 1) & mask) {
    const std::size_t i = slots_[s] - 1u;
    if (columns_[i].hash == hash && sameKey(columns_[i].key, name)) {
      nextHint_ = i + 1 == columns_.size() ? 0 : i + 1;
      return i;
    }
  }
  throw DbError::client(CR_UNKNOWN_ERROR,
                        "No existe el campo " + std::string(name) + " en el conjunto de registros");
}

Field Recordset::field(std::size_t index) const {
  if (index >= columns_.size())
    throw DbError::client(CR_UNKNOWN_ERROR, "No existe el campo número " + std::to_string(index) +
                                                " en el conjunto de registros");
  return Field(*this, index);
}

void Recordset::noCurrentRow() const {
  if (abandoned_)
    throw DbError::client(CR_SERVER_LOST,
                          "La conexión del conjunto de registros se cerró antes de leer todos sus "
                          "registros");
  throw DbError::client(CR_NO_DATA, "No hay registro actual: fin del conjunto de registros");
}

void Recordset::addNew() {
  if (!result_ || forwardOnly_)
    throw DbError::client(CR_UNKNOWN_ERROR, "El conjunto de registros no está abierto");
  // Called only for its check: it throws here if the connection is gone, before any values are
  // gathered.
  connection();
  // One empty entry for each column; a row begun earlier and not inserted is dropped.
  newRow_.emplace(columns_.size());
}

void Recordset::set(std::string_view name, Value value) {
  if (!newRow_) throw DbError::client(CR_UNKNOWN_ERROR, "No se ha iniciado un registro nuevo");
  (*newRow_)[indexOf(name)] = std::move(value);
}

void Recordset::update() {
  if (!newRow_) throw DbError::client(CR_UNKNOWN_ERROR, "No se ha iniciado un registro nuevo");
  std::string table, schema, names, marks;
  std::vector<Value> values;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const auto& v = (*newRow_)[i];
    // Fields that were not set are left out of the INSERT, so the server gives them their
    // defaults.
    if (!v) continue;
    const Column& c = columns_[i];
    // The fields set must be real columns, and all of one table. An expression such as
    // UPPER(art_nom) has no table or column name of its own and is refused here.
    if (c.table.empty() || c.orgName.empty() || (!table.empty() && c.table != table))
      throw DbError::client(
          CR_UNKNOWN_ERROR,
          "El campo " + c.name + " no pertenece a una tabla que se pueda adicionar");
    table = c.table;
    schema = c.schema;
    if (!names.empty()) {
      names += ',';
      marks += ',';
    }
    names += quoteName(c.orgName);
    marks += '?';
    values.push_back(*v);
  }
  // With no field set, the first column names the table and the statement becomes INSERT INTO t ()
  // VALUES (), a row made of defaults.
  if (table.empty() && !columns_.empty()) {
    table = columns_[0].table;
    schema = columns_[0].schema;
  }
  if (table.empty())
    throw DbError::client(CR_UNKNOWN_ERROR, "El conjunto de registros no es de una tabla");
  const std::string target = (schema.empty() ? "" : quoteName(schema) + ".") + quoteName(table);
  connection().execute("INSERT INTO " + target + " (" + names + ") VALUES (" + marks + ")", values);
  // Reached only when the INSERT succeeded: after a failure the values stay, so the caller can
  // change one with set and call update again.
  newRow_.reset();
}

}  // namespace teskal::data
