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
//
// A connection the server dropped (killed, server gone, network lost) closes
// itself: isOpen() turns false, so it can be opened again, and the recordsets
// read on it fail cleanly from then on instead of reaching the dead link.
// A cluster's connection (a list of nodes) holding no transaction moves to a
// live node instead: found closed by its node before a statement (a planned
// stop, a node that died), it opens on the next node and the statement goes
// there, nothing told; lost under a statement, the statement's failure is
// thrown (it may have run: it is never sent again) and the connection opens on
// a live node for the next one. Lost inside a transaction it stays closed:
// nothing of the transaction runs on a session of its own.
// Failures the client library finds itself carry a Spanish description; the
// server's own texts pass as the server gave them.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection_text.h"
#include "platform/data/value.h"

struct st_mysql;
struct st_mysql_res;

namespace teskal::data {

class Recordset;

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
  // SERVER may list a cluster's nodes: the first that answers and is ready
  // takes the connection; its reads then wait for what the group committed
  // before them (wsrep_sync_wait), so no read misses a row another
  // connection saved on another node.
  void open(const ConnectionText& connection);
  // Opens it again with the text it was last opened with: on the next node
  // that answers when its own is gone. Throws DbError.
  void reopen();
  // Opens it again with the text it was last opened with, its first node
  // moved last: a cluster's node that refuses the work hands it to the next.
  void openOnNextNode();
  // Closes it, taking away first the save token of its last commit
  // (Transaction::commit), of no more use.
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // How many times it opened itself again on a live node after losing its
  // own: what a form held on the old session (a lock) is taken again.
  std::uint64_t reopenings() const { return reopenings_; }
  // The settings it was last opened with (none before the first open): a
  // helper that needs a connection of its own beside it opens one alike.
  const std::optional<ConnectionText>& openedWith() const { return text_; }

  // Runs one statement, a CALL included (all its results are read and
  // dropped); returns the rows it changed (found rows for an UPDATE).
  std::uint64_t execute(std::string_view sql, std::initializer_list<Value> params = {});
  std::uint64_t execute(std::string_view sql, std::span<const Value> params);

  // Inserts rows with one statement, INSERT INTO table (columns) VALUES
  // (...), (...): `values` holds the rows one after another, as many values
  // each as there are columns, bound like "?" parameters. Table and column
  // names are the program's own (quoted here). Returns the rows inserted. One
  // statement must fit the server's max_allowed_packet (16 MB by default):
  // a year of lines goes in batches of some thousands.
  std::uint64_t insertRows(std::string_view table, std::initializer_list<std::string_view> columns,
                           std::span<const Value> values);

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
  st_mysql_res* send(std::string_view sql, std::span<const Value> params, bool keepResult,
                     std::uint64_t* affected);
  bool onCluster() const;
  // Before a statement of the caller's: on a cluster's connection holding
  // nothing of the caller's, opens it on a live node when its own closed it or
  // was lost. Whether it holds nothing (a loss under the statement then opens
  // it again too).
  bool beforeStatement();
  void afterLoss();
  void reopenOnLiveNode();
  // Sends a query whose rows `reader` takes as they arrive (null when the
  // statement gave no rows). Until endStream the connection runs nothing else.
  st_mysql_res* startStream(std::string_view sql, std::span<const Value> params, Recordset* reader);
  st_mysql_res* stream(std::string_view sql, std::span<const Value> params, Recordset* reader);
  // Frees the stream's result (reading what is left of it) and the results
  // after it. Throws DbError when the server reported a failure.
  void endStream(st_mysql_res* result);
  void appendValue(std::string& out, const Value& v) const;
  st_mysql* handle() const;
  void connectTo(const ConnectionText& c, const Node& node, bool cluster);
  // Closes a connection that is gone, sending nothing more to the server.
  void drop();
  [[noreturn]] void fail();
  // Sends a statement; a cluster's node out of service refuses it before
  // running it, and outside a transaction it is sent again on the next node
  // (nothing is lost, as when the keep-alive reopens after a node's death).
  // False when the server refused it otherwise (mysql_errno tells).
  bool query(std::string_view sql);
  // What recordsets hold: expires when the connection closes or goes.
  std::weak_ptr<Connection* const> link() const { return link_; }

  st_mysql* db_ = nullptr;
  std::shared_ptr<Connection* const> link_;
  Recordset* stream_ = nullptr;  // the forward-only recordset reading now
  DateOrder dateOrder_ = DateOrder::AMD;
  bool inTransaction_ = false;
  // The server gave the open transaction up (deadlock): its COMMIT must fail.
  bool givenUp_ = false;
  // The save tokens of the commits made here (the last one's, and a lost
  // one's mark), taken away by the next commit or the close; and whether
  // the database keeps them (an older schema, an account that may not write
  // them: no token).
  std::vector<std::string> oldTokens_;
  bool tokens_ = true;
  // The call that takes oldTokens_ away, outside a transaction.
  std::string takeAwayTokens() const;
  std::optional<ConnectionText> text_;  // what it was last opened with
  int depth_ = 0;                       // statements under way (one sends others)
  // Lost outside a transaction and not opened again yet (no node answered).
  bool reopenOnUse_ = false;
  std::uint64_t reopenings_ = 0;
};

// A cluster's node that answers but is not part of the group.
inline constexpr unsigned kErrorNodeNotReady = 1047;  // ER_UNKNOWN_COM_ERROR
// What a connection is told when the nodes that answer are left without the
// group's majority.
inline constexpr const char* kGroupWithoutMajority =
    "El grupo de servidores perdió su mayoría: no se graba nada hasta que el administrador "
    "ejecute ./teskal cluster start";
// 1 on a single server and on a node that is part of its group, else 0.
inline constexpr const char* kNodeReady =
    "SELECT @@wsrep_on = 0 OR VARIABLE_VALUE = 'ON' FROM information_schema.GLOBAL_STATUS "
    "WHERE VARIABLE_NAME = 'WSREP_READY'";

}  // namespace teskal::data
