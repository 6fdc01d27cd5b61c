// The save of a captured production order, by an ordinary user: numbered
// from the type's counter or typed, the rows it writes and the work rows it
// removes, the print that follows, and the failures that leave nothing
// written and the counter where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "common/comprobante/comprobante_contable.h"
#include "plant/frmodp.h"
#include "plant/grabar_odp.h"
#include "plant/plant_fixture.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/fields.h"
#include "tests/support/filas_documento.h"
#include "tests/support/report_program_test.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;

class GrabarOdpTest : public testing::PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    usuarioOrdinario();
    impresion.emplace();
  }

  std::shared_ptr<Form> capturar(const char* tipo = "OP", const char* numero = "",
                                 int fecha = 20250318) {
    auto& entrada = linkageFrmmovcap();
    entrada.modo = "N";
    entrada.fecha = fecha;
    auto r = h.open("FRMODP", "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    auto& f = *r.form;
    const auto& com = f.combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(f, "CboCom", i);
    if (*numero) hl::type(f, "TxtNum", numero);
    hl::type(f, "TxtIDCliente", "71654321");
    hl::type(f, "TxtConcepto", "Pedido de temporada");
    for (const auto& [cod, cantidad, suc, ped] :
         {std::tuple{"TOR-02", "3", 1, "PV-7"}, {"PAN-01", "12.5", 2, "PV-8"}}) {
      hl::type(f, "TxtCod", cod);
      hl::type(f, "TxtCantidad", cantidad);
      hl::chooseIndex(f, "CboSuc", suc);
      hl::type(f, "TxtPed", ped);
      hl::type(f, "TxtConc", "Entregar temprano");
      hl::click(f, "CMDADD");
    }
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    return r.form;
  }
  long long tmpId(const std::shared_ptr<Form>& f) { return static_cast<FRMODP&>(*f).tmpId(); }

  // After the session's own temp root, which it replaces.
  std::optional<teskal::testing::ImpresionesDePrueba> impresion;
};

TEST_F(GrabarOdpTest, ANumberedOrderIsStoredPrintedAndTheFormCloses) {
  // The type names its template, as the demo's does.
  root().execute(
      "UPDATE mae_comprobantes SET com_plantillaf = 'COMINVODP.KWX' WHERE com_inv_odp = 1");
  auto f = capturar();
  // A header field changed after the first line is what is stored.
  hl::type(*f, "TxtConcepto", "Pedido corregido");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(prox("OP"), 126);
  data::Recordset cab(root(),
                      "SELECT cab_id, empresa, cab_tip, cab_num, CAST(cab_fec AS CHAR) AS fec, "
                      "cab_hor, cab_nit, CAST(cab_ctrl_ven AS CHAR) AS ven, cab_comenta, "
                      "crea_usuario, modif_usuario, crea_fecha FROM movinv_cab_2025");
  ASSERT_FALSE(cab.eof());
  EXPECT_EQ(cab["cab_tip"].str(), "OP");
  EXPECT_EQ(cab["cab_num"].str(), "125");
  EXPECT_EQ(cab["fec"].str(), "2025-03-18");
  EXPECT_EQ(cab["cab_nit"].int64(), 71654321);
  EXPECT_EQ(cab["ven"].str(), "2025-03-18");
  EXPECT_EQ(cab["cab_comenta"].str(), "Pedido corregido");
  EXPECT_EQ(cab["crea_usuario"].str(), usuario_);
  EXPECT_FALSE(cab["cab_hor"].isNull());
  EXPECT_FALSE(cab["crea_fecha"].isNull());
  const long long id = cab["cab_id"].int64();
  // Lines in their capture order at cost zero, each with its production data.
  data::Recordset det(root(),
                      "SELECT d.det_cod, d.det_cantidad, d.det_cosuni, d.det_total, d.det_comenta, "
                      "o.odp_suc, o.odp_nom, o.odp_ped FROM movinv_det_2025 d JOIN "
                      "movinv_odp_2025 o ON o.det_id = d.det_id AND o.cab_id = d.cab_id "
                      "WHERE d.cab_id = ? ORDER BY d.det_id",
                      {id});
  ASSERT_FALSE(det.eof());
  EXPECT_EQ(det["det_cod"].str(), "TOR-02");
  EXPECT_EQ(det["det_cantidad"].decimal().toString(3), "3.000");
  EXPECT_TRUE(det["det_cosuni"].decimal().isZero());
  EXPECT_TRUE(det["det_total"].decimal().isZero());
  EXPECT_EQ(det["det_comenta"].str(), "Entregar temprano");
  EXPECT_EQ(det["odp_suc"].str(), "S02");
  EXPECT_EQ(det["odp_nom"].str(), "Jorge Iván Restrepo");
  EXPECT_EQ(det["odp_ped"].str(), "PV-7");
  det.moveNext();
  EXPECT_EQ(det["det_cod"].str(), "PAN-01");
  EXPECT_EQ(det["odp_suc"].str(), "S09");
  EXPECT_EQ(det["odp_nom"].str(), "");
  det.moveNext();
  EXPECT_TRUE(det.eof());
  EXPECT_EQ(cuenta("tmp_cabeza"), 0);
  EXPECT_EQ(cuenta("tmp_detalle_inv"), 0);
  // The print: the order's data file for the report program.
  const std::filesystem::path archivo = impresion->llamada();
  EXPECT_EQ(archivo.extension(), ".KWD");
  const std::string datos = teskal::testing::esperarArchivo(archivo);
  EXPECT_NE(datos.find("TEMPLATE=REPORTES\\COMINVODP.KWX"), std::string::npos) << datos;
  EXPECT_NE(datos.find("|DETALLE1|TOR-02"), std::string::npos) << datos;
  EXPECT_NE(datos.find("PV-8"), std::string::npos);
}

// An order with its production data, voided and deleted as the production
// desk does: nothing of it stays in any table of the schema.
// The save writes the order and leaves the work rows alone: a work table
// that refuses every delete does not stop it; the closing that follows
// tells its own failure.
TEST_F(GrabarOdpTest, TheSaveLeavesTheWorkRowsToTheClosing) {
  auto f = capturar();
  falla("BEFORE DELETE ON tmp_detalle_inv");
  hl::click(*f, "CMD-SALVAR");
  sinFallas();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuenta("movinv_cab_2025"), 1);
  EXPECT_EQ(cuenta("movinv_det_2025"), 2);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("ELIMINAR-TEMPORAL"), std::string::npos) << h.messages[0].text;
}

TEST_F(GrabarOdpTest, ASavedOrderVoidedAndDeletedLeavesNoRow) {
  auto f = capturar();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  data::Recordset cab(root(), "SELECT cab_id FROM movinv_cab_2025");
  ASSERT_FALSE(cab.eof());
  const auto id = static_cast<std::uint32_t>(cab["cab_id"].int64());
  cab.close();
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2025, id),
            (std::vector<std::string>{"movinv_det_2025", "movinv_odp_2025", "movinv_cab_2025"}));
  const auto hecho = teskal::testing::anularYEliminar(root(), 1, 2025, id, usuario_);
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(hecho.comprobantes, "");
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), 2025, id), std::vector<std::string>{});
}

TEST_F(GrabarOdpTest, ATypedNumberIsStoredUnlessBlankOrUsed) {
  struct Caso {
    const char* numero;
    bool usado;
    const char* mensaje;
  };
  const Caso casos[] = {{"A-77", false, nullptr},
                        {"  A-77", false, nullptr},
                        {"A-77", true,
                         "El Tipo y Número de comprobante ya existe en el año de proceso con fecha "
                         "2025/03/01"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.numero) + (c.usado ? " usado" : ""));
    root().execute("DELETE FROM movinv_cab_2025");
    root().execute("DELETE FROM movinv_det_2025");
    root().execute("DELETE FROM movinv_odp_2025");
    if (c.usado) documento(900, 1, "OM", c.numero, "2025-03-01", 0, "Activo", 1);
    auto f = capturar("OM", c.numero);
    const long long antes = cuenta("movinv_cab_2025");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(prox("OM"), 1);
    if (!c.mensaje) {
      ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
      data::Recordset rs(root(), "SELECT cab_num FROM movinv_cab_2025");
      EXPECT_EQ(rs["cab_num"].str(), c.numero);
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("movinv_cab_2025"), antes);
    EXPECT_EQ(cuenta("tmp_detalle_inv WHERE tmp_id = " + std::to_string(tmpId(f))), 2);
    h.messages.clear();
    hl::closeBox(*f);
  }
}

TEST_F(GrabarOdpTest, MissingDataStopsTheSaveBeforeAnythingIsWritten) {
  auto& entrada = linkageFrmmovcap();
  entrada.modo = "N";
  entrada.fecha = 20250318;
  auto f = h.open("FRMODP", "PLANTDESK.DLL").form;
  hl::click(*f, "CMD-SALVAR");
  // Leaving the blank type says so first; before any line there is no header
  // work row, and its read fails before the checks.
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un Comprobante de la lista");
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método LEER-TMP-CABEZA", 0), 0u)
      << h.messages[1].text;
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  h.messages.clear();
  hl::closeBox(*f);
  // Every line removed: refused at the lines, focus on the product.
  f = capturar();
  for (int i = 0; i < 2; ++i) {
    hl::clickCell(*f, "TABMOV", 0, 1);
    hl::clickCell(*f, "TABMOV", 1, 1);
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMDRET");
  }
  ASSERT_EQ(f->grid("TABMOV").rows(), 1);
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la grabación");
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));
  EXPECT_EQ(cuenta("movinv_cab_2025"), 0);
}

// The checks look at the work header as the save read it, once the boxes
// were written into it, in their order, and send the focus to the control
// to correct.
TEST_F(GrabarOdpTest, MissingDataOfTheWorkHeaderIsRefusedAtItsControl) {
  const auto sinLineas = [this](Form& f) {
    for (int i = 0; i < 2; ++i) {
      hl::clickCell(f, "TABMOV", 0, 1);
      hl::clickCell(f, "TABMOV", 1, 1);
      h.answers.push_back(mb::kYes);
      hl::click(f, "CMDRET");
    }
  };
  const struct {
    const char* caso;
    std::function<void(Form&)> preparar;
  } casos[] = {
      {"customer cleared in its box", [](Form& f) { hl::type(f, "TxtIDCliente", "0"); }},
      {"customer cleared and every line removed",
       [&](Form& f) {
         sinLineas(f);
         hl::type(f, "TxtIDCliente", "0");
       }},
      // A day out of range writes none of the boxes into the work header,
      // which another program left without its responsible.
      {"work header without its responsible",
       [this](Form& f) {
         root().execute("UPDATE tmp_cabeza SET tmp_nit = 0");
         hl::focus(f, "TXTDIA");
         hl::type(f, "TXTDIA", "30");
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    h.messages.clear();
    // A month whose day the form leaves open.
    auto f = capturar("OP", "", 20250200);
    c.preparar(*f);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la grabación");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
    EXPECT_EQ(f->focused(), &f->control("TxtIDCliente"));
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("movinv_cab_2025"), 0);
    EXPECT_EQ(prox("OP"), 125);
    h.messages.clear();
    hl::closeBox(*f);
  }
}

TEST_F(GrabarOdpTest, AFailureAtAnyStepLeavesNothingAndTheCounterWhereItWas) {
  struct Caso {
    const char* falla;  // a trigger, or "bloqueo" for a locked month
    const char* mensaje;
  };
  const Caso casos[] = {{"BEFORE UPDATE ON tmp_cabeza", "Se generó error en el Método"},
                        {"BEFORE INSERT ON movinv_cab_2025", "Se generó error en el Método"},
                        {"BEFORE INSERT ON movinv_det_2025", "Se generó error en el Método"},
                        {"BEFORE INSERT ON movinv_odp_2025", "Se generó error en el Método"},
                        {"bloqueo", "bloqueado"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falla);
    auto f = capturar();
    if (std::string(c.falla) == "bloqueo")
      root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)");
    else
      falla(c.falla);
    hl::click(*f, "CMD-SALVAR");
    sinFallas();
    root().execute("DELETE FROM movctb_bloqueo");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(c.mensaje), std::string::npos) << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("movinv_cab_2025"), 0);
    EXPECT_EQ(cuenta("movinv_det_2025"), 0);
    EXPECT_EQ(cuenta("movinv_odp_2025"), 0);
    EXPECT_EQ(prox("OP"), 125);
    EXPECT_EQ(cuenta("tmp_detalle_inv WHERE tmp_id = " + std::to_string(tmpId(f))), 2);
    // Mended, the same capture stores one order.
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(cuenta("movinv_cab_2025"), 1);
    EXPECT_EQ(cuenta("movinv_det_2025"), 2);
    EXPECT_EQ(prox("OP"), 126);
    root().execute("UPDATE mae_comprobantes SET com_prox = 125 WHERE com_cod = 'OP'");
    for (const char* t : {"movinv_cab_2025", "movinv_det_2025", "movinv_odp_2025"})
      root().execute(std::string("DELETE FROM ") + t);
    h.messages.clear();
  }
}

TEST_F(GrabarOdpTest, AYearWithoutTablesStopsSilentlyAndTheCaptureStays) {
  auto& entrada = linkageFrmmovcap();
  entrada.modo = "N";
  entrada.fecha = 20190500;
  auto f = h.open("FRMODP", "PLANTDESK.DLL").form;
  hl::chooseIndex(*f, "CboCom", 0);
  hl::type(*f, "TxtIDCliente", "71654321");
  hl::type(*f, "TxtCod", "PAN-01");
  hl::type(*f, "TxtCantidad", "1");
  hl::click(*f, "CMDADD");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(prox("OP"), 125);
  EXPECT_EQ(cuenta("tmp_detalle_inv WHERE tmp_id = " + std::to_string(tmpId(f))), 1);
}

// A table missing, the year's or any other, stops the save without a word
// and leaves the form open with the capture.
TEST_F(GrabarOdpTest, AMissingTableStopsTheSaveSilently) {
  for (const char* tabla : {"movinv_odp_2025", "tmp_detalle_inv"}) {
    SCOPED_TRACE(tabla);
    h.messages.clear();
    auto f = capturar();
    root().execute(std::string("RENAME TABLE ") + tabla + " TO fuera_de_prueba");
    hl::click(*f, "CMD-SALVAR");
    root().execute(std::string("RENAME TABLE fuera_de_prueba TO ") + tabla);
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("movinv_cab_2025"), 0);
    EXPECT_EQ(prox("OP"), 125);
    EXPECT_EQ(cuenta("tmp_detalle_inv WHERE tmp_id = " + std::to_string(tmpId(f))), 2);
    hl::closeBox(*f);
  }
}

// A typed type's capture without its number (the line entry asks for one,
// so another program wrote it) is stored as captured, blank.
TEST_F(GrabarOdpTest, ABlankTypedNumberIsStoredAsCaptured) {
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha, tmp_nit) VALUES (1, 'odp', ?, 'OM', '', '2025-03-18', 71654321)",
      {usuario_});
  const long long id = static_cast<long long>(root().lastIdentity());
  root().execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad) VALUES (?, 'PAN-01', 1)", {id});
  data::Connection conn(conexionAdo().texto.trimmed());
  std::string paso;
  const OdpGrabada g = grabarOdp(conn, 1, id, 2, usuario_, paso);
  EXPECT_EQ(g.numero, "");
  data::Recordset rs(root(), "SELECT cab_tip, cab_num FROM movinv_cab_2025");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["cab_tip"].str() + "|" + rs["cab_num"].str() + "|", "OM||");
  EXPECT_EQ(cuenta("movinv_det_2025"), 1);
  EXPECT_EQ(prox("OM"), 1) << "the counter of a typed type stays";
}

// A work header without its date (another program wrote it) is no check of
// the save's: its year has no tables, and the save stops as on any year
// without them, storing nothing.
TEST_F(GrabarOdpTest, AWorkHeaderWithoutItsDateStopsAsAYearWithoutTables) {
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, 'odp', ?, 'OP', NULL, 71654321)",
      {usuario_});
  const long long id = static_cast<long long>(root().lastIdentity());
  root().execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad) VALUES (?, 'PAN-01', 1)", {id});
  data::Connection conn(conexionAdo().texto.trimmed());
  std::string paso;
  try {
    grabarOdp(conn, 1, id, 2, usuario_, paso);
    ADD_FAILURE() << "stored";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Año Sin Tablas de Movimiento");
  }
  EXPECT_EQ(cuenta("movinv_cab_2025"), 0);
  EXPECT_EQ(prox("OP"), 125);
}

TEST_F(GrabarOdpTest, TwoUsersNumberingOneTypeGetTwoNumbers) {
  // Two captures of the same type saved at once from two sessions.
  long long capturas[2];
  for (long long& id : capturas) {
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
        "tmp_nit) VALUES (1, 'odp', ?, 'OP', '2025-03-18', 71654321)",
        {usuario_});
    id = static_cast<long long>(root().lastIdentity());
    for (int i = 0; i < 50; ++i)
      root().execute(
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_comenta) VALUES "
          "(?, 'PAN-01', 1, ?)",
          {id, empacarComentario("", "Norte", "Jorge", "P")});
  }
  std::string numeros[2];
  std::string errores[2];
  auto grabar = [&](int i) {
    try {
      data::Connection conn(conexionAdo().texto.trimmed());
      std::string paso;
      numeros[i] = grabarOdp(conn, 1, capturas[i], 51, usuario_, paso).numero;
    } catch (const std::exception& e) {
      errores[i] = e.what();
    }
  };
  std::thread a(grabar, 0), b(grabar, 1);
  a.join();
  b.join();
  EXPECT_EQ(errores[0], "");
  EXPECT_EQ(errores[1], "");
  EXPECT_NE(numeros[0], numeros[1]);
  EXPECT_EQ(cuenta("movinv_cab_2025 WHERE cab_num IN ('125', '126')"), 2);
  EXPECT_EQ(cuenta("movinv_odp_2025"), 100);
  EXPECT_EQ(prox("OP"), 127);
}

}  // namespace
}  // namespace teskal::plant
