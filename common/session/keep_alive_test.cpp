#include "common/session/keep_alive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "common/session/session_records.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/test_database.h"

namespace teskal::common {
namespace {

namespace hl = forms::headless;

// A module form keeping its connection alive; its button calls another form
// and waits for it, as a procedure halfway through its work does.
class FRMVIVA : public forms::Form {
 public:
  data::Connection conexion;
  KeepAlive keepAlive{*this, "Timer1", conexion};
  FRMVIVA() : Form("FRMVIVA") {
    add<forms::CommandButton>("CMD-BUSCAR");
    on("CMD-BUSCAR", forms::Event::Click, [this] { call(std::make_shared<Form>("FRMBUSCA")); });
  }
};

class KeepAliveTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    root_.open(connectionText());
    f_ = h_.open<FRMVIVA>();
  }

  long long connectionId() {
    data::Recordset rs(f_->conexion, "SELECT CONNECTION_ID() AS id");
    return rs["id"].int64();
  }
  void kill() { root_.execute("KILL ?", {connectionId()}); }

  hl::Headless h_;
  data::Connection root_;
  std::shared_ptr<FRMVIVA> f_;
};

TEST_F(KeepAliveTest, TicksAtTheCallersIntervalOnTheFormsConnection) {
  auto& timer = f_->timer("Timer1");
  EXPECT_FALSE(timer.enabled()) << "stopped until started";
  EXPECT_THROW(hl::tick(*f_, "Timer1"), std::logic_error);
  f_->keepAlive.start(60000);
  EXPECT_EQ(timer.interval(), 60000);
  EXPECT_TRUE(f_->keepAlive.running());

  EXPECT_FALSE(f_->conexion.isOpen());
  hl::tick(*f_, "Timer1");
  ASSERT_TRUE(f_->conexion.isOpen()) << "opened with CONEXION-ADO";
  const long long id = connectionId();
  hl::tick(*f_, "Timer1");
  EXPECT_EQ(connectionId(), id) << "the same connection, kept";
  EXPECT_TRUE(h_.messages.empty());

  f_->keepAlive.stop();
  EXPECT_FALSE(timer.enabled());
}

TEST_F(KeepAliveTest, AFormThatDeclaresTheTimerKeepsIt) {
  struct FRMDISENO : forms::Form {
    data::Connection conexion;
    forms::Timer& disenado = add<forms::Timer>("TmrSesion");
    KeepAlive keepAlive{*this, "tmrsesion", conexion};
    FRMDISENO() : Form("FRMDISENO") {}
  };
  auto f = h_.open<FRMDISENO>();
  f->keepAlive.start(5000);
  EXPECT_EQ(f->controls().size(), 1u) << "no second timer";
  EXPECT_EQ(f->disenado.interval(), 5000);
  hl::tick(*f, "TmrSesion");
  EXPECT_TRUE(f->conexion.isOpen());
}

TEST_F(KeepAliveTest, ATickWhileTheFormIsBusyIsSkipped) {
  f_->keepAlive.start(2000);
  // The timer fires while the button's procedure waits for the called form.
  h_.script("FRMBUSCA", [this](forms::Form&) { hl::tick(*f_, "Timer1"); });
  hl::click(*f_, "CMD-BUSCAR");
  EXPECT_FALSE(f_->conexion.isOpen()) << "the busy form's connection left alone";
  hl::tick(*f_, "Timer1");
  EXPECT_TRUE(f_->conexion.isOpen());
}

// A form that mends a lost connection in silence.
TEST_F(KeepAliveTest, ALostConnectionIsReopenedSilentlyAndAFailureThatStaysIsReportedOnce) {
  struct FRMCALLA : forms::Form {
    data::Connection conexion;
    KeepAlive keepAlive{*this, "Timer1", conexion, reopeningLostSilently()};
    FRMCALLA() : Form("FRMCALLA") {}
  };
  auto f = h_.open<FRMCALLA>();
  const auto idDe = [&] {
    data::Recordset rs(f->conexion, "SELECT CONNECTION_ID() AS id");
    return rs["id"].int64();
  };
  const auto matar = [&] { root_.execute("KILL ?", {idDe()}); };
  f->keepAlive.start(2000);
  hl::tick(*f, "Timer1");
  const long long first = idDe();

  // Lost, opened again at once and asked again there: nothing to tell.
  matar();
  hl::tick(*f, "Timer1");
  EXPECT_TRUE(h_.messages.empty()) << h_.messages[0].text;
  ASSERT_TRUE(f->conexion.isOpen());
  EXPECT_NE(idDe(), first);

  // Lost with its node, the list's next one answering (a cluster's): the
  // same, on that node.
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  data::ConnectionText lista = data::parseConnectionText(connectionText());
  lista.server = "127.0.0.1:1," + vivo;
  conexionAdo().texto = data::formatConnectionText(lista);
  matar();
  hl::tick(*f, "Timer1");
  EXPECT_TRUE(h_.messages.empty());
  ASSERT_TRUE(f->conexion.isOpen());
  EXPECT_EQ(f->conexion.openedWith()->server, lista.server);

  // A server that keeps refusing: one report for the whole run of failures.
  f->conexion.close();
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  for (int i = 0; i < 3; ++i) hl::tick(*f, "Timer1");
  ASSERT_EQ(h_.messages.size(), 1u);
  EXPECT_EQ(h_.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h_.messages[0].text.find("Se generó error en el Método KeepAlive"), 0u);
  EXPECT_FALSE(f->conexion.isOpen());
  EXPECT_TRUE(f->isOpen()) << "never closes the form";

  conexionAdo().texto = connectionText();
  hl::tick(*f, "Timer1");
  EXPECT_TRUE(f->conexion.isOpen());
  EXPECT_EQ(h_.messages.size(), 1u) << "working again";
}

// Unless a form mends it in silence, a lost connection is the tick's
// failure, told as the form's course says; a form that takes it as the
// component's failure gives it the course of those, and so a connection
// found closed at the tick (lost under another procedure, which told it).
TEST_F(KeepAliveTest, ALostConnectionIsTheTicksFailureUnlessTheFormMendsItSilently) {
  struct FRMAVISA : forms::Form {
    data::Connection conexion;
    KeepAlive keepAlive;
    explicit FRMAVISA(KeepAliveCall c)
        : Form("FRMAVISA"), keepAlive(*this, "KeepAlive", conexion, std::move(c)) {}
  };
  const char* const kErrorId = "Se generó error en el Método KeepAlive           -  Error Id. ";
  const char* const kErrorNo = "Se generó error en el Método KeepAlive           -  Error No. ";
  const struct {
    const char* caso;
    KeepAliveFailure failure;
    bool lostClosesForm, onlyLossCloses, reopenOnFailed;
    bool comoEsta;      // asked on the connection as it is (reopenClosed false)
    bool cerrada;       // closed before the tick, not under it
    const char* texto;  // how the message starts; null: none
    bool cierra;
  } casos[] = {
      {"ends the form", KeepAliveFailure::CloseOnServerError, true, false, false, false, false,
       kErrorId, true},
      {"ends the form, only a loss", KeepAliveFailure::CloseOnServerError, true, true, false, true,
       false, kErrorId, true},
      {"found closed, ends the form", KeepAliveFailure::CloseOnServerError, true, true, false, true,
       true,
       "Se generó error en el Método KeepAlive           -  Error Id. La conexión no está abierta",
       true},
      {"found closed, opened again first", KeepAliveFailure::CloseOnServerError, true, true, false,
       false, true, nullptr, false},
      {"the unspecified failure's course: opened anew", KeepAliveFailure::CloseOnServerError, true,
       true, true, true, false, nullptr, false},
      {"stays, told every tick", KeepAliveFailure::ReportEveryTick, false, false, false, false,
       false, kErrorNo, false},
      {"stays, told once", KeepAliveFailure::ReportOnce, false, false, false, false, false,
       kErrorNo, false},
      {"stays after a failure before the server answered", KeepAliveFailure::CloseOnServerError,
       false, false, false, false, false, kErrorNo, false},
      {"found closed, opened again", KeepAliveFailure::CloseOnServerError, false, false, false,
       false, true, nullptr, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    h_.messages.clear();
    auto f = h_.open<FRMAVISA>(KeepAliveCall{.routine = "sp_keepalive",
                                             .answer = {},
                                             .reopened = {},
                                             .failure = c.failure,
                                             .reopenOnFailed = c.reopenOnFailed,
                                             .lostClosesForm = c.lostClosesForm,
                                             .onlyLossCloses = c.onlyLossCloses,
                                             .reopenLost = false,
                                             .reopenClosed = !c.comoEsta});
    f->conexion.open(connectionText());  // as the form's opening does
    f->keepAlive.start(2000);
    hl::tick(*f, "KeepAlive");
    ASSERT_TRUE(f->conexion.isOpen());
    const long long id = data::Recordset(f->conexion, "SELECT CONNECTION_ID()")[0].int64();
    if (c.cerrada)
      f->conexion.close();
    else
      root_.execute("KILL ?", {id});
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->isOpen(), !c.cierra);
    if (!c.texto) {
      EXPECT_TRUE(h_.messages.empty()) << h_.messages[0].text;
      ASSERT_TRUE(f->conexion.isOpen());
      EXPECT_NE(data::Recordset(f->conexion, "SELECT CONNECTION_ID()")[0].int64(), id);
      f->close();
      continue;
    }
    ASSERT_EQ(h_.messages.size(), 1u);
    EXPECT_EQ(h_.messages[0].text.rfind(c.texto, 0), 0u) << h_.messages[0].text;
    EXPECT_EQ(h_.messages[0].title, "Teskal - Valida Base de Datos");
    if (c.cierra) {
      EXPECT_FALSE(f->conexion.isOpen()) << "not opened again to be told";
      continue;
    }
    // The next tick opens it again.
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(h_.messages.size(), 1u) << h_.messages.back().text;
    EXPECT_TRUE(f->conexion.isOpen());
    f->close();
  }
}

// The routine's first row read column by column, each the step a failure is
// told under: a row without one is the component's failure (the form's course
// for it: told with the description and the form closed); no row reads
// nothing.
TEST_F(KeepAliveTest, TheFirstRowsColumnsAreReadEachUnderItsOwnName) {
  struct FRMLEE : forms::Form {
    data::Connection conexion;
    KeepAlive keepAlive;
    explicit FRMLEE(std::string rutina)
        : Form("FRMLEE"),
          keepAlive(*this, "KeepAlive", conexion,
                    KeepAliveCall{.routine = std::move(rutina),
                                  .answer = {},
                                  .reopened = {},
                                  .failure = KeepAliveFailure::CloseOnServerError,
                                  .columns = {"activa", "ahora"}}) {}
  };
  root_.execute(
      "CREATE OR REPLACE PROCEDURE ka_sin_fila() SQL SECURITY INVOKER "
      "SELECT 1 AS activa, 2 AS ahora FROM DUAL WHERE FALSE");
  root_.execute(
      "CREATE OR REPLACE PROCEDURE ka_completa() SQL SECURITY INVOKER "
      "SELECT '1' AS activa, NOW() AS ahora");
  root_.execute(
      "CREATE OR REPLACE PROCEDURE ka_sin_activa() SQL SECURITY INVOKER SELECT '1' AS otra");
  root_.execute(
      "CREATE OR REPLACE PROCEDURE ka_sin_ahora() SQL SECURITY INVOKER SELECT '1' AS activa");
  struct Caso {
    const char* rutina;
    const char* mensaje;  // none: nothing told, the form open
  } casos[] = {
      {"ka_sin_fila", nullptr},
      {"ka_completa", nullptr},
      {"ka_sin_activa",
       "Se generó error en el Método activa              -  Error Id. No existe el campo activa "
       "en el conjunto de registros"},
      {"ka_sin_ahora",
       "Se generó error en el Método ahora               -  Error Id. No existe el campo ahora "
       "en el conjunto de registros"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.rutina);
    hl::Headless h;
    auto f = h.open<FRMLEE>(c.rutina);
    f->keepAlive.start(2000);
    hl::tick(*f, "KeepAlive");
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_TRUE(f->isOpen());
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_FALSE(f->isOpen());
  }
  // A failure of the call itself is told under "KeepAlive".
  hl::Headless h;
  auto f = h.open<FRMLEE>("ka_no_existe");
  f->keepAlive.start(2000);
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.find("Se generó error en el Método KeepAlive           -  Error Id. "), 0u)
      << h.messages[0].text;
}

// A form that tells every failing tick passes a failure of short code 1 over
// and goes on with the tick's next step: the call passed over opened nothing,
// so the row is read as none (no message, the form open); a form that tells
// a run of failures once tells it.
TEST_F(KeepAliveTest, AShortCode1GoesOnWithTheTicksNextStep) {
  struct FRMRESPUESTA : forms::Form {
    data::Connection conexion;
    int respuestas = 0;
    int vacias = 0;
    KeepAlive keepAlive;
    explicit FRMRESPUESTA(KeepAliveFailure falla)
        : Form("FRMRESPUESTA"),
          keepAlive(*this, "KeepAlive", conexion,
                    KeepAliveCall{.routine = "ka_aviso",
                                  .answer =
                                      [this](data::Recordset& rs) {
                                        ++respuestas;
                                        vacias += rs.eof();
                                      },
                                  .reopened = {},
                                  .failure = falla,
                                  .columns = {"activa"}}) {}
  };
  root_.execute(
      "CREATE OR REPLACE PROCEDURE ka_aviso() SQL SECURITY INVOKER "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'");
  const struct {
    KeepAliveFailure falla;
    int respuestas;
    bool dicho;
  } casos[] = {
      {KeepAliveFailure::CloseOnServerError, 1, false},
      {KeepAliveFailure::ReportEveryTick, 1, false},
      {KeepAliveFailure::ReportOnce, 0, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.falla));
    hl::Headless h;
    auto f = h.open<FRMRESPUESTA>(c.falla);
    f->keepAlive.start(2000);
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->respuestas, c.respuestas);
    EXPECT_EQ(f->vacias, c.respuestas);
    EXPECT_TRUE(f->isOpen());
    ASSERT_EQ(h.messages.size(), c.dicho ? 1u : 0u);
    if (c.dicho) {
      EXPECT_EQ(h.messages[0].text,
                "Se generó error en el Método KeepAlive           -  Error Id. aviso");
    }
  }
}

// The server's unspecified failure: the browser opens its connection anew
// without a word and stays; a form without that course tells it and closes.
TEST_F(KeepAliveTest, AnUnspecifiedFailureOpensTheConnectionAnewWhereTheFormSaysSo) {
  struct FRMFALLA : forms::Form {
    data::Connection conexion;
    KeepAlive keepAlive;
    explicit FRMFALLA(bool nueva)
        : Form("FRMFALLA"),
          keepAlive(*this, "KeepAlive", conexion,
                    KeepAliveCall{.routine = "ka_falla",
                                  .answer = {},
                                  .reopened = {},
                                  .failure = KeepAliveFailure::CloseOnServerError,
                                  .columns = {"activa"},
                                  .reopenOnFailed = nueva}) {}
  };
  root_.execute(
      "CREATE OR REPLACE PROCEDURE ka_falla() SQL SECURITY INVOKER "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
  for (const bool nueva : {true, false}) {
    SCOPED_TRACE(nueva);
    hl::Headless h;
    auto f = h.open<FRMFALLA>(nueva);
    f->conexion.open(connectionText());
    data::Recordset antes(f->conexion, "SELECT CONNECTION_ID() AS id");
    const long long id = antes["id"].int64();
    f->keepAlive.start(2000);
    hl::tick(*f, "KeepAlive");
    if (nueva) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      ASSERT_TRUE(f->isOpen());
      data::Recordset despues(f->conexion, "SELECT CONNECTION_ID() AS id");
      EXPECT_NE(despues["id"].int64(), id) << "a new connection";
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.find("Se generó error en el Método KeepAlive"), 0u)
          << h.messages[0].text;
      EXPECT_FALSE(f->isOpen());
    }
  }
}

// A timer that fires behind a message on screen: the backend runs `during`
// while the next message box is shown.
struct ConMensaje : hl::Headless {
  std::function<void()> during;
  int msgBox(const std::string& text, const std::string& title, int style) override {
    if (auto d = std::exchange(during, nullptr)) d();
    return Headless::msgBox(text, title, style);
  }
};

// The server gone, every form's keep-alive fails at once: one message tells
// it for the forms that tell a run once, none of theirs stacked on it while
// it shows and none more for the same failures once it is answered; the next
// failures after a tick went through are told again. A form that tells every
// failing tick tells its own whatever is on screen.
TEST_F(KeepAliveTest, TheFormsKeepAlivesTellOneMessageAtATime) {
  struct FRMCIERRA : forms::Form {
    data::Connection conexion;
    KeepAlive keepAlive{*this, "Timer1", conexion,
                        KeepAliveCall{.routine = "sp_keepalive",
                                      .answer = {},
                                      .reopened = {},
                                      .failure = KeepAliveFailure::CloseOnServerError}};
    FRMCIERRA() : Form("FRMCIERRA") {}
  };
  ConMensaje h;
  auto a = h.open<FRMVIVA>();
  auto b = h.open<FRMVIVA>();
  auto c = h.open<FRMCIERRA>();
  a->keepAlive.start(2000);
  b->keepAlive.start(2000);
  c->keepAlive.start(2000);
  for (forms::Form* f : {static_cast<forms::Form*>(a.get()), static_cast<forms::Form*>(b.get()),
                         static_cast<forms::Form*>(c.get())})
    hl::tick(*f, "Timer1");
  ASSERT_TRUE(h.messages.empty());

  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  for (auto* f : {&a->conexion, &b->conexion, &c->conexion}) f->close();
  h.during = [&] {
    hl::tick(*b, "Timer1");
    hl::tick(*c, "Timer1");
    hl::tick(*a, "Timer1");
  };
  hl::tick(*a, "Timer1");
  ASSERT_EQ(h.messages.size(), 2u) << "a's message, and c's told over it";
  for (const auto& m : h.messages)
    EXPECT_EQ(m.text.find("Se generó error en el Método KeepAlive"), 0u);
  for (int i = 0; i < 2; ++i) {
    hl::tick(*a, "Timer1");
    hl::tick(*b, "Timer1");
  }
  EXPECT_EQ(h.messages.size(), 2u) << "the same failures, told once for the forms";
  hl::tick(*c, "Timer1");
  EXPECT_EQ(h.messages.size(), 3u) << "c tells each failing tick";
  EXPECT_TRUE(c->isOpen());

  conexionAdo().texto = connectionText();
  hl::tick(*b, "Timer1");
  hl::tick(*a, "Timer1");
  EXPECT_EQ(h.messages.size(), 3u);
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  b->conexion.close();
  hl::tick(*b, "Timer1");
  EXPECT_EQ(h.messages.size(), 4u) << "new failures, told again";
}

// A form whose ticks go on behind its own messages: a tick that comes while
// one of its procedures waits for the answer to a message runs, one while it
// waits for a called form does not, and a tick never starts inside another
// (behind its own failure's message).
TEST_F(KeepAliveTest, ATickBehindTheFormsOwnMessageRunsWhereTheFormSaysSo) {
  struct FRMAVISO : forms::Form {
    data::Connection conexion;
    KeepAlive keepAlive;
    explicit FRMAVISO(bool detras)
        : Form("FRMAVISO"),
          keepAlive(*this, "KeepAlive", conexion,
                    {.routine = "sp_keepalive",
                     .answer = {},
                     .reopened = {},
                     .failure = KeepAliveFailure::ReportEveryTick,
                     .whileMessageShown = detras}) {
      add<forms::CommandButton>("CMD-AVISO");
      on("CMD-AVISO", forms::Event::Click, [] { forms::msgBox("Aviso", "Teskal"); });
      add<forms::CommandButton>("CMD-BUSCAR");
      on("CMD-BUSCAR", forms::Event::Click, [this] { call(std::make_shared<Form>("FRMBUSCA")); });
    }
  };
  ConMensaje h;
  for (const bool detras : {true, false}) {
    SCOPED_TRACE(detras ? "behind its messages" : "skipped");
    h.messages.clear();
    auto f = h.open<FRMAVISO>(detras);
    f->keepAlive.start(2000);
    h.during = [&] { hl::tick(*f, "KeepAlive"); };
    hl::click(*f, "CMD-AVISO");
    EXPECT_EQ(f->conexion.isOpen(), detras) << "the routine asked on a connection opened";
    f->conexion.close();
    h.script("FRMBUSCA", [&](forms::Form& b) {
      forms::msgBox("Buscando", "Teskal");
      (void)b;
    });
    h.during = [&] { hl::tick(*f, "KeepAlive"); };
    hl::click(*f, "CMD-BUSCAR");
    EXPECT_FALSE(f->conexion.isOpen()) << "the form waits for a called form";
    f->close();
  }

  // Its own failure's message on screen: the tick that comes meanwhile is
  // not a second run.
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  h.messages.clear();
  auto f = h.open<FRMAVISO>(true);
  f->keepAlive.start(2000);
  h.during = [&] { hl::tick(*f, "KeepAlive"); };
  hl::tick(*f, "KeepAlive");
  EXPECT_EQ(h.messages.size(), 1u);
  conexionAdo().texto = connectionText();
}

}  // namespace
}  // namespace teskal::common
