/*
 * Checks reading, writing and node handling of connection texts by feeding literal texts through
 * the public functions and comparing fields or exact output. Several tests go round trip, parsing
 * what was formatted or formatting what was parsed, so a change to the quoting rules on one side
 * alone shows up here. Table-driven tests name the failing case through SCOPED_TRACE or the
 * message after the expectation. No test opens a connection.
 */
#include "platform/data/connection_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/data/db_error.h"

namespace {

using teskal::data::ConnectionText;
using teskal::data::DbError;
using teskal::data::formatConnectionText;
using teskal::data::formatJdbcAddress;
using teskal::data::Node;
using teskal::data::parseConnectionText;
using teskal::data::parseJdbcAddress;

TEST(ConnectionText, ReadsTheSessionTextWithItsTrailingBlanks) {
  std::string text =
      "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=3306;DATABASE=teskal;UID=admin;"
      "PWD=x;OPTION=3;";
  // The padding after the last ";" is a piece without "=", accepted only because it is all blanks.
  text.resize(200, ' ');
  const ConnectionText c = parseConnectionText(text);
  EXPECT_EQ(c.driver, "MariaDB ODBC 3.1 Driver");
  EXPECT_EQ(c.server, "127.0.0.1");
  EXPECT_EQ(c.port, 3306u);
  EXPECT_EQ(c.database, "teskal");
  EXPECT_EQ(c.user, "admin");
  EXPECT_EQ(c.password, "x");
  // Asked for in lower case while the text has it in capitals, to show that the lookup ignores
  // case.
  EXPECT_EQ(c.option("option"), "3");
  // The text names no timeout, so this is the default.
  EXPECT_EQ(c.connectTimeout(), 15u);
}

TEST(ConnectionText, KeywordsAnyCaseAliasesSocketAndUnknownKeywords) {
  // Covers blanks around a keyword and after a closing brace, an empty password and a blank piece
  // between two semicolons.
  const ConnectionText c = parseConnectionText(
      " driver = {X} ; Host=db1 ;Db=emp;User=ana;Password=;Socket=/run/m.sock;"
      "CHARSET=utf8;Connect Timeout=4;  ;");
  EXPECT_EQ(c.driver, "X");
  EXPECT_EQ(c.server, "db1");
  EXPECT_EQ(c.database, "emp");
  EXPECT_EQ(c.user, "ana");
  EXPECT_EQ(c.password, "");
  EXPECT_EQ(c.socket, "/run/m.sock");
  EXPECT_EQ(c.port, 0u);
  EXPECT_EQ(c.option("Charset"), "utf8");
  EXPECT_EQ(c.connectTimeout(), 4u);
}

TEST(ConnectionText, BracedValuesHoldSemicolonsAndBraces) {
  // Inside the braces ";" and "{" are plain characters and "}}" is one brace, so the value ends at
  // the last "}" and DATABASE is read as its own keyword.
  const ConnectionText c = parseConnectionText("UID=u;PWD={a;b}}c{d};DATABASE=teskal;");
  EXPECT_EQ(c.password, "a;b}c{d");
  EXPECT_EQ(c.database, "teskal");
}

TEST(ConnectionText, AHostileValueStaysInItsField) {
  // Braced: the whole text is the password.
  ConnectionText c = parseConnectionText("DATABASE=teskal;PWD={x;DATABASE=other;UID=root};");
  EXPECT_EQ(c.password, "x;DATABASE=other;UID=root");
  EXPECT_EQ(c.database, "teskal");
  EXPECT_EQ(c.user, "");
  // Unbraced and appended after the real keywords: the first occurrence counts.
  c = parseConnectionText("DATABASE=teskal;UID=ana;PWD=x;DATABASE=other;UID=root;");
  EXPECT_EQ(c.database, "teskal");
  EXPECT_EQ(c.user, "ana");
}

TEST(ConnectionText, RefusesMalformedTexts) {
  // In order: a brace that never closes, a number with a letter after it, text after a closing
  // brace, an empty keyword, and a piece without "=".
  for (const char* bad : {"PWD={abc;DATABASE=x;", "PORT=33a;", "PWD={a}b;", "=x;", "SERVER"}) {
    SCOPED_TRACE(bad);
    try {
      parseConnectionText(bad);
      // Reached only when nothing was thrown; without it an accepted text would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
      EXPECT_EQ(e.kind(), "1");
    }
  }
}

TEST(ConnectionText, RefusalsNeverQuoteThePassword) {
  // The errors name the keyword and not its value, and a piece without "=" gets a fixed message. A
  // new error message that includes the value would break this test.
  for (const char* bad : {"PWD=Secreto99;PORT=33a;", "UID=a;PWD={Secreto99;", "PWD={Secreto99}x;",
                          "PWD=Secreto99;CONN_TIMEOUT=Secreto99;", "PWD=Secreto99;Secreto99;"}) {
    SCOPED_TRACE(bad);
    try {
      // connectTimeout() is called as well because CONN_TIMEOUT is stored as text and its bad
      // number is found only there.
      parseConnectionText(bad).connectTimeout();
      ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
      EXPECT_EQ(std::string(e.what()).find("Secreto99"), std::string::npos) << e.what();
    }
  }
}

TEST(ConnectionText, FormatQuotesWhatNeedsItAndReadsBackTheSame) {
  ConnectionText c;
  c.driver = "MariaDB ODBC 3.1 Driver";
  c.server = "srv";
  c.port = 33061;
  c.database = "teskal";
  c.user = "ana";
  // Holds everything that calls for braces: a semicolon, both kinds of brace and a blank at the
  // end, which would be trimmed if written plain.
  c.password = "p;DATABASE=other}{ ";
  c.options = {{"OPTION", "3"}};
  const std::string text = formatConnectionText(c);
  // The "}" of the password comes out doubled and its "{" does not. The driver is braced because
  // driverBraced starts as true.
  EXPECT_EQ(text,
            "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=srv;PORT=33061;DATABASE=teskal;UID=ana;"
            "PWD={p;DATABASE=other}}{ };OPTION=3;");
  const ConnectionText back = parseConnectionText(text);
  EXPECT_EQ(back.password, c.password);
  EXPECT_EQ(back.database, "teskal");
  EXPECT_EQ(back.port, 33061u);
  EXPECT_EQ(back.option("OPTION"), "3");
}

TEST(ConnectionText, TheTimeoutStaysInTheTextButIsCapped) {
  struct Caso {
    const char* text;
    unsigned seconds;
  } casos[] = {
      {"OPTION=3;default command timeout=900000; Connection Timeout=900000;", 15},
      {"Connection Timeout=6000;CONN_TIMEOUT=3;", 3},
      {"CONNECT TIMEOUT=0;", 15},
      {"TIMEOUT=15;", 15},
      {"timeout=16;", 15},
      {"", 15},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseConnectionText(c.text).connectTimeout(), c.seconds);
  }
  // Written back as it was given: keywords in their own spelling.
  const ConnectionText c = parseConnectionText(casos[0].text);
  // The cap applies when the timeout is read, so the stored option keeps 900000. Fields the text
  // did not give are written empty, except PORT and SOCKET, which are left out.
  EXPECT_EQ(formatConnectionText(c),
            "DRIVER={};SERVER=;DATABASE=;UID=;PWD=;OPTION=3;default command timeout=900000;"
            "Connection Timeout=900000;");
  EXPECT_EQ(c.option("CONNECTION TIMEOUT"), "900000");
}

TEST(ConnectionText, ValuesWithBlanksAreBraced) {
  // The second value begins with a blank, which braces keep and a plain value would lose.
  ConnectionText c =
      parseConnectionText("UID={ana maria de los ángeles};PWD={ clave con blancos};");
  const std::string text = formatConnectionText(c);
  EXPECT_EQ(text,
            "DRIVER={};SERVER=;DATABASE=;UID={ana maria de los ángeles};PWD={ clave con blancos};");
  c.user = "ana";
  // An inner blank would read back whole without braces, yet formatConnectionText still adds them.
  c.password = "x y";
  EXPECT_EQ(formatConnectionText(c), "DRIVER={};SERVER=;DATABASE=;UID=ana;PWD={x y};");
}

// The driver goes back out as it came in: braced or plain.
TEST(ConnectionText, TheDriverKeepsItsBracesOrTheirAbsence) {
  // The driver name has inner blanks only, so the plain form is allowed to stay plain.
  const std::string textos[] = {"DRIVER={MariaDB ODBC 3.1 Driver};SERVER=a;DATABASE=b;UID=u;PWD=p;",
                                "DRIVER=MariaDB ODBC 3.1 Driver;SERVER=a;DATABASE=b;UID=u;PWD=p;"};
  for (const std::string& t : textos) {
    const ConnectionText c = parseConnectionText(t);
    EXPECT_EQ(c.driver, "MariaDB ODBC 3.1 Driver");
    // The whole text must match, so this also fixes the order in which the keywords are written.
    EXPECT_EQ(formatConnectionText(c), t);
  }
  ConnectionText c;
  c.driverBraced = false;
  c.driver = "con;punto";  // only braces keep it one value
  EXPECT_EQ(formatConnectionText(c), "DRIVER={con;punto};SERVER=;DATABASE=;UID=;PWD=;");
}

// A cluster's nodes, in the order they are tried, each with its own port or
// PORT's; the report node first in the text reports connect with.
TEST(ConnectionText, ListsTheNodesOfACluster) {
  struct Caso {
    const char* texto;
    std::vector<std::pair<std::string, unsigned>> nodos;
    const char* informes;  // SERVER of forReports()
  };
  const std::vector<Caso> casos = {
      {"SERVER=127.0.0.1;PORT=3306;", {{"127.0.0.1", 3306}}, "127.0.0.1"},
      {"PORT=3306;", {{"", 3306}}, ""},
      {"SERVER=10.0.0.11, 10.0.0.12 ,10.0.0.13;PORT=3307;",
       {{"10.0.0.11", 3307}, {"10.0.0.12", 3307}, {"10.0.0.13", 3307}},
       "10.0.0.11, 10.0.0.12 ,10.0.0.13"},
      {"SERVER=127.0.0.1:33161,127.0.0.1:33162,127.0.0.1:33163;REPORT_SERVER=127.0.0.1:33163;",
       {{"127.0.0.1", 33161}, {"127.0.0.1", 33162}, {"127.0.0.1", 33163}},
       "127.0.0.1:33163,127.0.0.1:33161,127.0.0.1:33162"},
      {"SERVER=a,b,c;PORT=3306;REPORT_SERVER=c;",
       {{"a", 3306}, {"b", 3306}, {"c", 3306}},
       "c:3306,a:3306,b:3306"},
      {"SERVER=[::1]:3307,db2;PORT=3306;", {{"::1", 3307}, {"db2", 3306}}, "[::1]:3307,db2"},
  };
  for (const Caso& caso : casos) {
    const ConnectionText c = parseConnectionText(caso.texto);
    // Copied into pairs because Node has no comparison of its own.
    std::vector<std::pair<std::string, unsigned>> nodos;
    for (const auto& n : c.nodes()) nodos.emplace_back(n.server, n.port);
    EXPECT_EQ(nodos, caso.nodos) << caso.texto;
    const ConnectionText informes = c.forReports();
    EXPECT_EQ(informes.server, caso.informes) << caso.texto;
    EXPECT_FALSE(informes.option("REPORT_SERVER")) << caso.texto;
  }
  // Parsing accepts this text; the bad port is found only when nodes() splits the list.
  EXPECT_THROW(parseConnectionText("SERVER=a:x;").nodes(), DbError);
}

// The outside programs' address: every node with its port, in order, read
// back as the same nodes; anything else in it is refused whole.
TEST(ConnectionText, TheOutsideProgramsAddressCarriesEveryNode) {
  struct Caso {
    const char* texto;
    const char* direccion;
  };
  const std::vector<Caso> casos = {
      {"SERVER=127.0.0.1;PORT=34201;DATABASE=teskal;", "jdbc:mysql://127.0.0.1:34201/teskal"},
      {"SERVER=db1;DATABASE=teskal;", "jdbc:mysql://db1:3306/teskal"},
      {"SERVER=127.0.0.1:34201,127.0.0.1:34203,127.0.0.1:34205;PORT=34201;DATABASE=t_1;",
       "jdbc:mysql://127.0.0.1:34201,127.0.0.1:34203,127.0.0.1:34205/t_1"},
      {"SERVER=a,b:3307,[::1];PORT=3308;DATABASE=x$;", "jdbc:mysql://a:3308,b:3307,[::1]:3308/x$"},
  };
  for (const Caso& caso : casos) {
    const ConnectionText c = parseConnectionText(caso.texto);
    EXPECT_EQ(formatJdbcAddress(c), caso.direccion) << caso.texto;
    // The driver options are added to show that they are cut off before the database name is
    // checked.
    const auto leida = parseJdbcAddress(std::string(caso.direccion) + "?useSSL=false");
    ASSERT_TRUE(leida) << caso.direccion;
    EXPECT_EQ(leida->database, c.database);
    std::vector<std::pair<std::string, unsigned>> antes, despues;
    // A node without a port is written to the address as 3306, so the expected side gets the same
    // number before comparing.
    for (Node n : c.nodes()) antes.emplace_back(n.server, n.port ? n.port : 3306);
    for (const Node& n : leida->nodes()) despues.emplace_back(n.server, n.port);
    EXPECT_EQ(despues, antes) << caso.direccion;
  }
  EXPECT_EQ(parseJdbcAddress("jdbc:mysql://db1/teskal")->nodes().front().port, 0u)
      << "a node without a port takes the server's default";
  // Each address breaks one rule or more: a missing prefix, slash or database, an empty node
  // beside a comma, a port that is empty, not a number or over 65535, a character not allowed in
  // the database name, or a blank in the host.
  for (const char* mala :
       {"", "jdbc:mysql://", "mysql://a:3306/t", "jdbc:mysql://a:3306", "jdbc:mysql:///t",
        "jdbc:mysql://a:3306,/t", "jdbc:mysql://,a/t", "jdbc:mysql://a:x/t",
        "jdbc:mysql://a:70000/t", "jdbc:mysql://a:/t", "jdbc:mysql://a:3306/t';DROP",
        "jdbc:mysql://a:3306/", "jdbc:mysql://a b:3306/t"})
    EXPECT_FALSE(parseJdbcAddress(mala)) << mala;
}

}  // namespace
