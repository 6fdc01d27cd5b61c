// The ticket dialog headless against the real database, on an ordinary
// user's session: its lists and a package's components, the values worked
// out after each edit, the legs' keys and their route text, a save with a
// known and a new passenger, and failures that write nothing and answer "N".
#include "sales/viaje/frmtiquetea.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

class TiqueteTest : public teskal::testing::SessionTest {
 protected:
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_tiquete");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"mae_productos", "mae_productos_paq", "mae_iva", "mae_gds",
                          "mae_terceros", "tervinculo", "av_mae_pasajeros", "tmp_tkt_cab"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "zaraveva";
    root().execute(
        "INSERT INTO mae_gds (empresa, cod, nombre) VALUES (1, '2', 'SABRE'), (1, '1', "
        "'AMADEUS'), (1, 'TRP', 'TRAVELPORT'), (2, '3', 'OTRA EMPRESA')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900111222, 'Aerolínea del Sur'), "
        "(900333444, 'Aerolínea Andina')");
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (900111222, 25), "
        "(900333444, 25)");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '01', 19)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
        "art_ing_ter, art_formulario) VALUES (1, 'TKT', 'Tiquete internacional', '', 0, 0, "
        "'TiqueteA'), (1, 'TAR', 'Tarifa', '', 0, 1, ''), (1, 'TAS', 'Tasa aeroportuaria', '', "
        "0, 1, ''), (1, 'FEE', 'Cargo por servicio', '01', 1, 0, ''), (1, 'SOLO', 'Tiquete "
        "sin paquete', '', 0, 0, 'TiqueteA')");
    // Listed in paq_row order, not by code.
    root().execute(
        "INSERT INTO mae_productos_paq (empresa, paq_cod, paq_paq, paq_row, paq_bs, paq_porc) "
        "VALUES (1, 'TKT', 'FEE', 3, 0, 19), (1, 'TKT', 'TAR', 1, 1, 0), (1, 'TKT', 'TAS', 2, "
        "0, 0)");
    signIn(uniqueId("tkt"), "U");
    grant(linkageUsuario().usuario.trimmed(), "emp", "1", "");
    grant(linkageUsuario().usuario.trimmed(), "op", "54", "");
    linkageAvForma().clear();
    linkageAvForma().producto = "TKT";
    linkageAvTkt().clear();
    linkageAvTkt().grabado = "N";
  }

  std::shared_ptr<FRMTIQUETEA> abrir() { return h.open<FRMTIQUETEA>(); }

  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::string s;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) s += (i ? "|" : "") + rs.field(i).str();
      r.push_back(s);
    }
    return r;
  }
  static std::string local(const FRMTIQUETEA& f, int fila) {
    return f.grid("tabpaq").value(fila, 5).toString(2);
  }
};

TEST_F(TiqueteTest, OpensWithItsListsAndThePackagesComponents) {
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Formulario tiquetes");
  const ComboBox& gds = f->combo("Cbogds");
  // The company's codes of one or two digits, by number.
  ASSERT_EQ(gds.listCount(), 2);
  // Each item shown as composed, the name in 1-100 and the code after it.
  const std::pair<const ComboBox*, std::vector<std::string>> listas[] = {
      {&gds, {common::relleno("AMADEUS", 100) + "01", common::relleno("SABRE", 100) + "02"}},
      {&f->combo("CboProv"), {common::relleno("Aerolínea Andina", 100) + "000000000900333444"}}};
  for (const auto& [lista, items] : listas) {
    SCOPED_TRACE(lista->name());
    ASSERT_EQ(lista->listCount(), 2);
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(lista->list(static_cast<int>(i)), items[i]);
      EXPECT_EQ(lista->code(static_cast<int>(i)), items[i]);
    }
  }
  const Grid& g = f->grid("tabpaq");
  ASSERT_EQ(g.rows(), 4);
  const char* esperado[][11] = {
      {"TAR", "Tarifa", "1", "0", "", "0", "0", "1", "", "0", "0"},
      {"TAS", "Tasa aeroportuaria", "0", "0", "", "0", "0", "1", "", "0", "0"},
      {"FEE", "Cargo por servicio", "0", "19", "", "0", "0", "0", "01", "19", "1"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < 11; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      if (c == 3 || c == 5 || c == 9)
        EXPECT_EQ(g.value(r, c), *Decimal::parse(esperado[r - 1][c]));
      else
        EXPECT_EQ(g.textMatrix(r, c), esperado[r - 1][c]);
    }
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "0.00");
  EXPECT_EQ(f->text("txttk-trm").value().toString(2), "1.00");
  EXPECT_EQ(f->grid("tabruta").rows(), 1);
  EXPECT_TRUE(f->text("txtid").visible());
  EXPECT_EQ(f->text("txtid").text(), "0");
  EXPECT_EQ(linkageAvTkt().grabado.str(), "N");
  // The code and the name are not edited.
  EXPECT_FALSE(hl::openCell(*f, "tabpaq", 1, 0));
  EXPECT_FALSE(hl::openCell(*f, "tabpaq", 1, 1));
  EXPECT_TRUE(hl::openCell(*f, "tabpaq", 1, 5));
  EXPECT_EQ(g.textMatrix(1, 0), "TAR");
  hl::closeBox(*f);
  EXPECT_EQ(linkageAvTkt().grabado.str(), "N");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_tkt_cab"), 0);

  // A ticket product without components: an empty values grid.
  linkageAvForma().producto = "SOLO";
  auto s = abrir();
  EXPECT_EQ(s->grid("tabpaq").rows(), 1);
}

// Each base-and-percentage pair of the examples, half up in hundredths.
TEST_F(TiqueteTest, APercentageRowIsItsShareOfTheBaseRoundedHalfUp) {
  const struct {
    const char *base, *porcentaje, *valor;
  } casos[] = {{"1000000.00", "19.00", "190000.00"},
               {"100.01", "3.33", "3.33"},
               {"1.00", "0.50", "0.01"},
               {"0.35", "12.50", "0.04"},
               {"100.00", "12.345", "12.34"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.base) + " " + c.porcentaje);
    auto f = abrir();
    ASSERT_TRUE(hl::editCell(*f, "tabpaq", 3, 3, c.porcentaje));
    ASSERT_TRUE(hl::editCell(*f, "tabpaq", 1, 5, c.base));
    EXPECT_EQ(local(*f, 3), c.valor);
    hl::closeBox(*f);
  }
}

TEST_F(TiqueteTest, TheTotalFollowsEveryEditAndCanBeTyped) {
  auto f = abrir();
  // A base of 500 000, the 19 % fee and a tax typed by hand.
  hl::editCell(*f, "tabpaq", 1, 5, "500000");
  hl::editCell(*f, "tabpaq", 2, 5, "30000");
  EXPECT_EQ(local(*f, 3), "95000.00");
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "625000.00");
  // Only the foreign value edited: the same values again.
  hl::editCell(*f, "tabpaq", 2, 4, "7.5");
  EXPECT_EQ(local(*f, 3), "95000.00");
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "625000.00");
  // The fee also marked a base: each run adds the value it held to the base
  // before working it out again (595 000 and 19 %, then 613 050 and 19 %).
  hl::editCell(*f, "tabpaq", 3, 2, "1");
  EXPECT_EQ(local(*f, 3), "113050.00");
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "643050.00");
  hl::editCell(*f, "tabpaq", 2, 4, "8");
  EXPECT_EQ(local(*f, 3), "116479.50");
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "646479.50");
  hl::editCell(*f, "tabpaq", 3, 2, "0");
  EXPECT_EQ(local(*f, 3), "95000.00");
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "625000.00");
  // No base at all: the percentage row is 0, the typed tax stays.
  hl::editCell(*f, "tabpaq", 1, 2, "0");
  EXPECT_EQ(local(*f, 3), "0.00");
  EXPECT_EQ(local(*f, 2), "30000.00");
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "530000.00");
  // An ordinary box: the clerk may type the total over.
  hl::focus(*f, "txtTotal");
  hl::type(*f, "txtTotal", "531000");
  EXPECT_EQ(f->text("txtTotal").value().toString(2), "531000.00");
}

// The flight date is typed as year/month/day: the column takes nothing else.
TEST_F(TiqueteTest, TheFlightDateTakesOnlyYearMonthDay) {
  auto f = abrir();
  Grid& g = f->grid("tabruta");
  hl::focus(*f, "tabruta");
  hl::keyUp(*f, 45);
  ASSERT_EQ(g.rows(), 2);
  EXPECT_TRUE(hl::editCell(*f, "tabruta", 1, 2, "2024/05/10"));
  for (const char* malo : {"10/05/2024", "2024-05-10", "mañana"})
    EXPECT_FALSE(hl::editCell(*f, "tabruta", 1, 2, malo)) << malo;
  EXPECT_EQ(g.textMatrix(1, 2), "2024/05/10");
}

TEST_F(TiqueteTest, TheLegsKeysChainTheJourneyAndLookAirportsUp) {
  auto f = abrir();
  Grid& g = f->grid("tabruta");
  hl::focus(*f, "tabruta");
  hl::keyUp(*f, 45);
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 0), "");
  EXPECT_TRUE(hl::editCell(*f, "tabruta", 1, 0, "BOG"));
  EXPECT_TRUE(hl::editCell(*f, "tabruta", 1, 1, "MIA"));
  hl::keyUp(*f, 45);
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(2, 0), "MIA");
  // F7 in the destination of leg 2 writes the airport's whole code; a
  // cancelled search writes the blank code it leaves; F7 in the date column
  // does nothing.
  int busquedas = 0;
  const auto buscar = [&](std::string elegido) {
    h.script("SEEKFORM", [&busquedas, elegido](Form&) {
      ++busquedas;
      EXPECT_EQ(seekformEntrada().tipo.str(), "AEROP");
      if (elegido.empty()) return;
      seekformSalida().tipo = "AEROP";
      seekformSalida().codigo = elegido;
    });
    hl::keyUp(*f, 118);
  };
  hl::clickCell(*f, "tabruta", 2, 1);
  buscar("LEMD-BARAJAS");
  EXPECT_EQ(g.textMatrix(2, 1), "LEMD-BARAJAS");
  buscar("");
  EXPECT_EQ(g.textMatrix(2, 1), "");
  buscar("MAD");
  EXPECT_EQ(g.textMatrix(2, 1), "MAD");
  hl::clickCell(*f, "tabruta", 2, 2);
  hl::keyUp(*f, 118);
  EXPECT_EQ(busquedas, 3);
  EXPECT_EQ(g.textMatrix(2, 2), "");
  hl::keyUp(*f, 45);
  EXPECT_TRUE(hl::editCell(*f, "tabruta", 3, 1, "BCN"));
  EXPECT_EQ(f->textoRuta(), "BOGMIAMADBCN");
  // A leg without origin adds nothing to the text.
  hl::keyUp(*f, 45);
  EXPECT_TRUE(hl::editCell(*f, "tabruta", 4, 0, ""));
  EXPECT_TRUE(hl::editCell(*f, "tabruta", 4, 1, ""));
  EXPECT_EQ(f->textoRuta(), "BOGMIAMAD");
  // Delete takes the current leg; the header row stays.
  hl::clickCell(*f, "tabruta", 4, 0);
  hl::keyUp(*f, 46);
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(f->textoRuta(), "BOGMIAMADBCN");
  hl::clickCell(*f, "tabruta", 0, 0);
  hl::keyUp(*f, 46);
  EXPECT_EQ(g.rows(), 4);
}

// A new passenger, then a known one whose names come from the master and
// are refreshed on the save (the surnames trimmed both sides); an id with
// leading blanks is looked up and stored as typed.
TEST_F(TiqueteTest, ASaveStoresTheTicketAndAnswersOnceCommitted) {
  root().execute(
      "INSERT INTO av_mae_pasajeros (id, pas_ap, pas_no) VALUES ('80222333', 'Gómez', 'Ana')");
  const struct {
    const char *id, *apellidos, *nombres;
    std::string pasajero;  // the master's row after the save
  } casos[] = {{"79111222", "  Pérez", "Luis", "79111222|  Pérez|Luis"},
               {"80222333", nullptr, nullptr, "80222333|Gómez Ruiz|Ana María"},
               // Leading blanks make another id: not the known passenger.
               {" 80222333", "Ruiz", "Eva", " 80222333|Ruiz|Eva"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.id);
    linkageAvTkt().clear();
    auto f = abrir();
    hl::chooseIndex(*f, "Cbogds", 1);
    hl::chooseIndex(*f, "CboProv", 1);
    hl::type(*f, "txttk-Serie", "AV");
    hl::type(*f, "txttk-numero", "1234567890");
    hl::type(*f, "txttk-reserva", "XYZ123");
    hl::type(*f, "txttk-convenio", "CONV-9");
    hl::focus(*f, "txttk-pasid");
    hl::type(*f, "txttk-pasid", c.id);
    hl::press(*f, vk::kReturn);
    if (c.apellidos) {
      EXPECT_EQ(f->text("txttk-pasap").text(), "");
      hl::type(*f, "txttk-pasap", c.apellidos);
      hl::type(*f, "txttk-pasno", c.nombres);
    } else {
      EXPECT_EQ(f->text("txttk-pasap").text(), "Gómez");
      EXPECT_EQ(f->text("txttk-pasno").text(), "Ana");
      hl::type(*f, "txttk-pasap", "  Gómez Ruiz");
      hl::type(*f, "txttk-pasno", "Ana María");
    }
    hl::focus(*f, "tabruta");
    hl::keyUp(*f, 45);
    const struct {
      int fila, col;
      const char* texto;
    } celdas[] = {{1, 0, "BOG"}, {1, 1, "MIA"}, {1, 2, "2024/05/02"}, {1, 3, "Y"}, {1, 4, "AV10"}};
    for (const auto& x : celdas) EXPECT_TRUE(hl::editCell(*f, "tabruta", x.fila, x.col, x.texto));
    hl::keyUp(*f, 45);
    // No origin: not stored, its destination closes the text.
    EXPECT_TRUE(hl::editCell(*f, "tabruta", 2, 0, ""));
    EXPECT_TRUE(hl::editCell(*f, "tabruta", 2, 1, "MAD"));
    hl::editCell(*f, "tabpaq", 1, 5, "1000");
    hl::editCell(*f, "tabpaq", 2, 6, "1");  // kept with no value
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen());
    EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
    const LINKAGE_AV_TKT_T& a = linkageAvTkt();
    EXPECT_EQ(a.grabado.str(), "S");
    EXPECT_EQ(a.nitProveedor.value(), 900111222u);
    EXPECT_EQ(a.total.value(), 119000u);
    const std::string id = std::to_string(a.idTiquete.value());
    EXPECT_EQ(filas("SELECT tmp_tkt_gds, tmp_tkt_prov, tmp_tkt_serie, tmp_tkt_num, tmp_tkt_res, "
                    "tmp_tkt_resfec, tmp_tkt_conv, tmp_tkt_pasid, tmp_tkt_ruta, tmp_tkt_total, "
                    "tmp_tkt_trm FROM tmp_tkt_cab WHERE tmp_tkt_id = " +
                    id),
              std::vector<std::string>{"2|900111222|AV|1234567890|XYZ123|2024/04/08|CONV-9|" +
                                       std::string(c.id) + "|BOGMAD|1190.00|1.00"});
    EXPECT_EQ(filas("SELECT tmp_tkt_origen, tmp_tkt_destino, tmp_tkt_fecha, tmp_tkt_clase, "
                    "tmp_tkt_vuelo FROM tmp_tkt_ruta WHERE tmp_tkt_id = " +
                    id),
              std::vector<std::string>{"BOG|MIA|2024/05/02|Y|AV10"});
    EXPECT_EQ(
        filas("SELECT tmp_tkt_cod, tmp_tkt_bas, tmp_tkt_porc, tmp_tkt_val, tmp_tkt_it, "
              "tmp_tkt_civa, tmp_tkt_piva, tmp_tkt_iiva FROM tmp_tkt_det WHERE tmp_tkt_id "
              "= " +
              id + " ORDER BY tmp_tkt_det_id"),
        (std::vector<std::string>{"TAR|1|0.000|1000.00|1||0.00|0", "TAS|0|0.000|0.00|1||0.00|0",
                                  "FEE|0|19.000|190.00|0|01|19.00|1"}));
    EXPECT_EQ(filas(std::string("SELECT id, pas_ap, pas_no FROM av_mae_pasajeros WHERE id = '") +
                    c.id + "'"),
              std::vector<std::string>{c.pasajero});
  }
}

// A failing save writes nothing, keeps the dialog open and answers "N"; a
// failing opening closes the dialog with "N".
TEST_F(TiqueteTest, AFailureWritesNothingAndAnswersNo) {
  auto f = abrir();
  hl::type(*f, "txttk-pasid", "79111222");
  hl::editCell(*f, "tabpaq", 1, 5, "1000");
  root().execute(
      "CREATE TRIGGER tr_falla_tiquete BEFORE INSERT ON tmp_tkt_det FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(linkageAvTkt().grabado.str(), "N");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_tkt_cab"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM av_mae_pasajeros"), 0);
  hl::closeBox(*f);

  root().execute("DROP TRIGGER tr_falla_tiquete");
  root().execute("RENAME TABLE mae_productos_paq TO mae_productos_paq_x");
  h.messages.clear();
  auto g = abrir();
  root().execute("RENAME TABLE mae_productos_paq_x TO mae_productos_paq");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(g->isOpen());
  EXPECT_EQ(linkageAvTkt().grabado.str(), "N");
}

}  // namespace
}  // namespace teskal::sales
