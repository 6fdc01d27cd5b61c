// The receipt save: plain receipts and transfers (the counterpart written or
// not by the origin's documents flag), with and without accounting, typed
// and automatic numbers; the completeness checks with their focus; the
// refusals and failures that leave nothing written and the counters as they
// were; and an ordinary user's save on his own session.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/input.h"
#include "stock/entradas/frmentrada_fixture.h"
#include "tests/support/filas_documento.h"

namespace teskal::stock {
namespace {

// The account's entry: its code, "|" and its name's whole 60-character field.
const std::string kProveedores = "220505|" + std::string("Proveedores nacionales").append(38, ' ');

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kFaltan = "Faltan datos para completar la grabación";

class EntradaGrabarTest : public EntradaTest {
 protected:
  // A receipt of two lines in warehouse 3 and then 4 (P1 2 x 10, PL 3 x 5
  // with lot L1), its account chosen when the type posts.
  std::shared_ptr<FRMENTRADA> capturar(const char* tipo, int origen = 4) {
    auto f = abrir(tipo, origen);
    linea(*f, "P1", "2", "10", "3");
    lotes(true);
    linea(*f, "PL", "3", "5", "4");
    if (f->combo("CboPuc").visible()) hl::choose(*f, "CboPuc", kProveedores);
    return f;
  }
  long long prox(const char* tipo) {
    return contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = ?", {std::string(tipo)});
  }
  long long escritos() {
    return contar(
        "SELECT (SELECT COUNT(*) FROM movinv_cab_2025) + (SELECT COUNT(*) FROM movinv_det_2025) "
        "+ (SELECT COUNT(*) FROM movinv_lot_2025) + (SELECT COUNT(*) FROM movctb_cab_2025) + "
        "(SELECT COUNT(*) FROM movctb_det_2025)");
  }
};

// A counterpart's header row whose comment, last, is blank-filled to its 250
// characters.
std::string aut250(const std::string& fila) {
  const std::size_t comienzo = fila.find("AUT-");
  return fila + std::string(250 - (fila.size() - comienzo), ' ');
}

// What each kind of receipt stores: headers, signed lines in their
// warehouses, lots, vouchers that balance, and the counters moved.
TEST_F(EntradaGrabarTest, EachReceiptKindStoresItsDocuments) {
  struct Caso {
    const char* tipo;
    int origen;
    std::vector<std::string> cabezas;   // type|number|nit|bod1|comment
    std::vector<std::string> lineas;    // type|product|quantity|total|warehouse
    std::vector<std::string> asientos;  // type|number|account|debit|credit
    long long proxTipo, proxAuto;
    bool marcar = false;  // "Documentos" clicked after the origin's check
  } casos[] = {
      {"EI",
       0,
       {"EI|100|800100200|0|Recibo de obra"},
       {"EI|P1|2.0000|20.00|3", "EI|PL|3.0000|15.00|4"},
       {"EI|100|220505|0.00|35.00", "EI|100|143505|20.00|0.00", "EI|100|143510|15.00|0.00"},
       0,
       900},
      {"TE",
       4,
       {"TE|500|0|4|Recibo de obra",
        aut250("TS|900|0|4|AUT-TE    500               -Recibo de obra")},
       {"TE|P1|2.0000|20.00|3", "TE|PL|3.0000|15.00|4", "TS|P1|-2.0000|-20.00|4",
        "TS|PL|-3.0000|-15.00|4"},
       {"TE|500|220505|0.00|35.00", "TE|500|143505|20.00|0.00", "TE|500|143510|15.00|0.00",
        "TS|900|220505|35.00|0.00", "TS|900|143505|0.00|20.00", "TS|900|143510|0.00|15.00"},
       501,
       901},
      {"TE",
       5,
       {"TE|500|0|5|Recibo de obra"},
       {"TE|P1|2.0000|20.00|3", "TE|PL|3.0000|15.00|4"},
       {"TE|500|220505|0.00|35.00", "TE|500|143505|20.00|0.00", "TE|500|143510|15.00|0.00"},
       501,
       900},
      // Ticked by hand: the origin keeps its own documents, no counterpart.
      {"TE",
       4,
       {"TE|500|0|4|Recibo de obra"},
       {"TE|P1|2.0000|20.00|3", "TE|PL|3.0000|15.00|4"},
       {"TE|500|220505|0.00|35.00", "TE|500|143505|20.00|0.00", "TE|500|143510|15.00|0.00"},
       501,
       900,
       true},
      {"TN",
       4,
       {"TN|40|0|4|Recibo de obra",
        aut250("TS|900|0|4|AUT-TN    40                -Recibo de obra")},
       {"TN|P1|2.0000|20.00|3", "TN|PL|3.0000|15.00|4", "TS|P1|-2.0000|-20.00|4",
        "TS|PL|-3.0000|-15.00|4"},
       {},
       41,
       901},
      {"AJ",
       0,
       {"AJ|7|0|0|Recibo de obra"},
       {"AJ|P1|2.0000|20.00|3", "AJ|PL|3.0000|15.00|4"},
       {},
       8,
       900},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.origen) +
                 (c.marcar ? " marcada" : ""));
    datos();
    auto f = capturar(c.tipo, c.origen);
    const long long tmpId = f->capturaId();
    if (c.marcar) hl::click(*f, "ChkComBod");
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(filas("SELECT cab_tip, cab_num, cab_nit, cab_bod1, cab_comenta FROM "
                    "movinv_cab_2025 ORDER BY cab_id"),
              c.cabezas);
    // Every header names the receipt as its control document; its stamps
    // and its lines' carry the day of the save, no time.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2025 c WHERE cab_ctrl_doc = ? AND "
                     "cab_fec = '2025-06-10' AND crea_usuario = 'ana' AND modif_fecha = "
                     "crea_fecha AND crea_fecha = DATE(crea_fecha) AND NOT EXISTS (SELECT 1 "
                     "FROM movinv_det_2025 d WHERE d.cab_id = c.cab_id AND (d.crea_fecha <> "
                     "c.crea_fecha OR d.modif_fecha <> c.crea_fecha))",
                     {std::string(c.tipo)}),
              static_cast<long long>(c.cabezas.size()));
    EXPECT_EQ(filas("SELECT c.cab_tip, d.det_cod, d.det_cantidad, d.det_total, d.det_bod FROM "
                    "movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id ORDER BY "
                    "d.det_id"),
              c.lineas);
    // The lot of the PL line under each document, its quantity unsigned.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_2025 l JOIN movinv_det_2025 d ON "
                     "d.det_id = l.det_id WHERE d.det_cod = 'PL' AND l.lot_lote = 'L1' AND "
                     "l.lot_cantidad = 3"),
              static_cast<long long>(c.cabezas.size()));
    EXPECT_EQ(filas("SELECT m.mov_tipo, m.mov_num, LEFT(d.lmov_cta, 6), "
                    "d.lmov_debito, d.lmov_credito FROM movctb_det_2025 d JOIN movctb_cab_2025 "
                    "m ON m.id = d.mov_id ORDER BY m.id, d.lmov_orden"),
              c.asientos);
    // Each voucher balances and points at its own document.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2025 m JOIN movinv_cab_2025 c ON c.cab_id "
                     "= m.mov_origen_id AND c.cab_tip = m.mov_tipo WHERE m.mov_origen = 'ent' AND "
                     "(SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_2025 WHERE "
                     "mov_id = m.id) = 0"),
              c.asientos.empty() ? 0 : static_cast<long long>(c.cabezas.size()));
    if (c.proxTipo) {
      EXPECT_EQ(prox(c.tipo), c.proxTipo);
    }
    EXPECT_EQ(prox("TS"), c.proxAuto);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {tmpId}), 0);
  }
}

// Whether a counterpart follows is the kind the type had when it was chosen;
// the header takes the kind the save reads. A type that became a transfer
// after it was chosen writes the receipt alone.
TEST_F(EntradaGrabarTest, TheCounterpartFollowsTheKindAsChosen) {
  auto f = capturar("AJ");
  root().execute(
      "UPDATE mae_comprobantes SET com_inv_tip_inf = 'Bodega', com_inv_automatica = 'TS' WHERE "
      "com_cod = 'AJ'");
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT cab_tip, cab_num, cab_nit, cab_bod1 FROM movinv_cab_2025 ORDER BY "
                  "cab_id"),
            (std::vector<std::string>{"AJ|7|0|0"}));
  EXPECT_EQ(prox("TS"), 900);
}

// A negative line keeps the unit cost typed, as a positive one does, whatever
// the product's average on the receipt's day.
TEST_F(EntradaGrabarTest, ANegativeLineKeepsTheCostTyped) {
  root().execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (90, 1, 'AJ', '1', '2025-06-01', 'Activo'), "
      "(91, 1, 'AJ', '2', '2025-06-20', 'Activo')");
  root().execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total, det_inv) VALUES (900, 90, 'P1', 3, 4, 12.5, 50, 1), "
      "(901, 90, 'P1', 3, 4, 13.5, 54, 1), (902, 91, 'P1', 3, 8, 40, 320, 1)");
  auto f = abrir("EI");
  linea(*f, "P1", "-2", "10", "3");
  EXPECT_EQ(f->grid("TABMOV").value(1, 6), Decimal(10)) << "not the day's average, 13";
  linea(*f, "P2", "-1", "6", "3");
  linea(*f, "P1", "5", "9", "3");
  hl::choose(*f, "CboPuc", kProveedores);
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(
      filas("SELECT d.det_cod, d.det_cantidad, d.det_cosuni FROM movinv_det_2025 d JOIN "
            "movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EI' ORDER BY "
            "d.det_id"),
      (std::vector<std::string>{"P1|-2.0000|10.0000", "P2|-1.0000|6.0000", "P1|5.0000|9.0000"}));
}

// A desk date of a whole month (day 00) shows day 1 and keeps the receipt's
// date at day 00 until the day box is left: the work header carries it. The
// save checks the day the box shows and stores the receipt on it.
TEST_F(EntradaGrabarTest, AWholeMonthKeepsDayZeroUntilTheDayBoxIsChecked) {
  linkageFrmmovcap().fecha = 20250600;
  auto f = abrir("EI");
  EXPECT_EQ(f->text("TXTDIA").value(), Decimal(1));
  linea(*f, "P1", "2", "10", "3");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT tmp_fecha FROM tmp_cabeza"), (std::vector<std::string>{"2025-06-00"}));
  hl::choose(*f, "CboPuc", kProveedores);
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT cab_fec FROM movinv_cab_2025 WHERE cab_tip = 'EI'"),
            (std::vector<std::string>{"2025-06-01"}));
}

// A desk date of a whole month leaves the day box open. A day the month
// lacks, typed after the first line and not checked yet: a work header that
// took a real day (the box left before the first line) keeps it and the save
// stores the receipt there, with no word of the boxes; a header that kept
// day 00 takes the boxes' day, so the save refuses it and stores nothing.
TEST_F(EntradaGrabarTest, OnlyAHeaderOnDayZeroTakesTheDayBoxes) {
  const struct Caso {
    const char* nombre;
    const char* diaPrimeraLinea;  // typed and left before the first line
    std::string cabecera;
    bool guarda;
  } casos[] = {{"día de la cabecera", "15", "2025-06-15", true},
               {"día 00", nullptr, "2025-06-00", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    linkageFrmmovcap().fecha = 20250600;
    auto f = abrir("EI");
    if (c.diaPrimeraLinea) teclear(*f, "TXTDIA", c.diaPrimeraLinea);
    linea(*f, "P1", "2", "10", "3");
    ASSERT_EQ(filas("SELECT tmp_fecha FROM tmp_cabeza"), std::vector<std::string>{c.cabecera});
    hl::choose(*f, "CboPuc", kProveedores);
    teclear(*f, "TXTDIA", "31");
    if (c.guarda) h.answers.push_back(mb::kNo);  // no printout
    const auto mensajes = h.messages.size();
    const long long antes = escritos();
    hl::click(*f, "MNU-SALVAR");
    const bool rechazado = h.messages.size() > mensajes &&
                           h.messages[mensajes].text == "Día fuera del rango permitido";
    EXPECT_EQ(rechazado, !c.guarda);
    EXPECT_EQ(f->isOpen(), !c.guarda);
    if (c.guarda) {
      EXPECT_EQ(filas("SELECT cab_fec FROM movinv_cab_2025 WHERE cab_tip = 'EI'"),
                std::vector<std::string>{c.cabecera});
    } else {
      ASSERT_EQ(h.messages.size(), mensajes + 1) << h.messages.back().text;
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
      EXPECT_EQ(escritos(), antes);
      f->close();  // the lines go without the question of the close box
    }
    h.answers.clear();
  }
}

// A serial product's serials stand under its own line, after a plain line,
// in the receipt and in the counterpart of a transfer from a warehouse
// without documents of its own.
TEST_F(EntradaGrabarTest, SerialsAreStoredUnderTheirLineInBothDocuments) {
  auto f = abrir("TE", 4);
  linea(*f, "P1", "2", "10", "3");
  series(true, 2);
  linea(*f, "PS", "2", "80", "3");
  hl::choose(*f, "CboPuc", kProveedores);
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT c.cab_tip, d.det_cod, s.ser_serie FROM movinv_ser_2025 s JOIN "
                  "movinv_det_2025 d ON d.det_id = s.det_id AND d.cab_id = s.cab_id JOIN "
                  "movinv_cab_2025 c ON c.cab_id = s.cab_id ORDER BY c.cab_id, s.ser_serie"),
            (std::vector<std::string>{"TE|PS|S-1", "TE|PS|S-2", "TS|PS|S-1", "TS|PS|S-2"}));
}

// A transfer with serials, lots, its counterpart and their vouchers, voided
// and deleted as the desk does: nothing of either stays in any table of the
// schema.
TEST_F(EntradaGrabarTest, ASavedReceiptVoidedAndDeletedLeavesNoRow) {
  auto f = abrir("TE", 4);
  series(true, 2);
  linea(*f, "PS", "2", "80", "3");
  lotes(true);
  linea(*f, "PL", "3", "5", "4");
  hl::choose(*f, "CboPuc", kProveedores);
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen());
  const auto ids = filas("SELECT cab_id FROM movinv_cab_2025 ORDER BY cab_id");
  ASSERT_EQ(ids.size(), 2u);
  for (const std::string& t : ids) {
    const auto id = static_cast<std::uint32_t>(std::stoul(t));
    EXPECT_FALSE(testing::filasEnElEsquema(root(), 2025, id).empty());
    const auto hecho = testing::anularYEliminar(root(), 1, 2025, id, "ana");
    EXPECT_EQ(hecho.cabecera, "Anulado");
    EXPECT_EQ(hecho.comprobantes, "Anulado");
    EXPECT_EQ(testing::filasEnElEsquema(root(), 2025, id), std::vector<std::string>{});
  }
}

// The completeness checks in their order, each with its focus; nothing is
// written and the form stays open.
TEST_F(EntradaGrabarTest, EachSaveCheckStopsWithItsFocus) {
  struct Caso {
    const char* nombre;
    std::function<std::shared_ptr<FRMENTRADA>()> preparar;
    const char* foco;
  } casos[] = {
      {"sin tercero",
       [this] {
         auto f = capturar("EI");
         root().execute("UPDATE tmp_cabeza SET tmp_nit = 0");
         return f;
       },
       "TxtIDProvee"},
      {"sin sucursal",
       [this] {
         auto f = capturar("EI");
         root().execute("UPDATE tmp_cabeza SET tmp_suc = ''");
         return f;
       },
       "txtSuc"},
      {"sin centro",
       [this] {
         auto f = capturar("TE");
         root().execute("UPDATE tmp_cabeza SET tmp_cen = ''");
         return f;
       },
       "txtCen"},
      {"proyecto cero",
       [this] {
         auto f = capturar("TE");
         root().execute("UPDATE tmp_cabeza SET tmp_proy = '0'");
         return f;
       },
       "TxtProy"},
      {"sin cuenta",
       [this] {
         // The list has no blank entry: no account chosen at all.
         auto f = abrir("EI");
         linea(*f, "P1", "2", "10", "3");
         return f;
       },
       "CboPuc"},
      {"sin líneas",
       [this] {
         // Its work header there, both its lines taken out again.
         auto f = capturar("EI");
         for (int i = 0; i < 2; ++i) {
           hl::clickCell(*f, "TABMOV", 1, 1);
           h.answers.push_back(mb::kYes);
           hl::click(*f, "CMDRET");
         }
         EXPECT_EQ(f->grid("TABMOV").rows(), 1);
         return f;
       },
       "TxtCod"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = c.preparar();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.back().text, kFaltan);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Captura de Registros en Inventario");
    EXPECT_EQ(f->focused(), &f->control(c.foco));
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(escritos(), 0);
    f->close();  // the lines go without the question of the close box
  }
}

// No work header (no line added yet) or a type gone: the read of the work
// header fails, is reported under its step and ends the save.
TEST_F(EntradaGrabarTest, AMissingWorkHeaderOrTypeIsReportedUnderTheHeadersRead) {
  struct Caso {
    const char* nombre;
    std::function<std::shared_ptr<FRMENTRADA>()> preparar;
  } casos[] = {
      {"sin líneas", [this] { return abrir("AJ"); }},
      {"tipo eliminado",
       [this] {
         auto f = capturar("TE");
         root().execute("UPDATE tmp_cabeza SET tmp_comp = 'ZZ'");
         return f;
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = c.preparar();
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u) << h.messages.front().text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    // A failure before the server answered: its kind, then the rest of its
    // 528-character error record.
    const std::string& texto = h.messages[0].text;
    EXPECT_EQ(texto.rfind("Se generó error en el Método LEER-TMP-CABEZA     -  Error No. 1", 0), 0u)
        << texto;
    EXPECT_EQ(
        std::count_if(texto.begin(), texto.end(), [](char ch) { return (ch & 0xC0) != 0x80; }),
        62 + 528)
        << texto;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(escritos(), 0);
    f->close();
  }
}

// Refusals and failures inside the save: the message, nothing written, the
// counters as they were, the capture and the form still there.
TEST_F(EntradaGrabarTest, ARefusedOrFailedSaveWritesNothing) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    std::function<void()> preparar;
    const char* mensaje;  // the message's beginning
  } casos[] = {
      {"automático en blanco", "TE",
       [this] {
         root().execute("UPDATE mae_comprobantes SET com_inv_automatica = '' WHERE com_cod = 'TE'");
       },
       "Tipo de comprobante automático no existe: "},
      {"automático ajeno", "TE",
       [this] {
         root().execute(
             "UPDATE mae_comprobantes SET com_inv_automatica = 'ZZ' WHERE com_cod = 'TE'");
       },
       "Tipo de comprobante automático no existe: ZZ"},
      {"cuenta rechazada", "EI",
       [this] { root().execute("DELETE FROM mae_puc WHERE puc_cod LIKE '220505%'"); },
       "Cuenta 220505: "},
      {"mes bloqueado", "AJ",
       [this] {
         root().execute(
             "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene, blq_feb, blq_mar, blq_abr, "
             "blq_may, blq_jun, blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic) VALUES "
             "(1, 2025, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0)");
       },
       "El período 2025/06 está bloqueado"},
      {"número usado", "EI",
       [this] {
         root().execute(
             "INSERT INTO movinv_cab_2025 (empresa, cab_tip, cab_num, cab_fec) VALUES "
             "(1, 'EI', '100', '2025-02-03')");
       },
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2025/02/03"},
      {"falla en la contraparte", "TE",
       [this] {
         root().execute(
             "CREATE TRIGGER tr_falla_contraparte BEFORE INSERT ON movinv_cab_2025 FOR EACH ROW "
             "BEGIN IF NEW.cab_tip = 'TS' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
             "'falla de prueba'; END IF; END");
       },
       "Se generó error en el Método ESCRIBIR-CABEZA     -  Error Id. falla de prueba"},
      // The voucher's header and its lines are told apart.
      {"falla en la cabecera contable", "EI",
       [this] {
         root().execute(
             "CREATE TRIGGER tr_falla_cabecera BEFORE INSERT ON movctb_cab_2025 FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
       },
       "Se generó error en el Método ACTUALIZAR-CABECERA--  Error Id. falla de prueba"},
      {"falla en una línea contable", "EI",
       [this] {
         root().execute(
             "CREATE TRIGGER tr_falla_linea BEFORE INSERT ON movctb_det_2025 FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
       },
       "Se generó error en el Método ACTUALIZAR-DETALLE-C-  Error Id. falla de prueba"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    datos();
    auto f = capturar(c.tipo);
    c.preparar();
    const long long antes = escritos();
    const auto mensajes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), mensajes + 1);
    EXPECT_EQ(h.messages.back().text.rfind(c.mensaje, 0), 0u) << h.messages.back().text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(escritos(), antes);
    EXPECT_EQ(prox("TE"), 500);
    EXPECT_EQ(prox("TS"), 900);
    EXPECT_EQ(prox("AJ"), 7);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {f->capturaId()}), 1);
    EXPECT_TRUE(f->pictureButton("CMD-SALVAR").enabled());
    f->close();  // the lines go without the question of the close box
    // The year's voucher tables outlive the case.
    for (const char* t : {"tr_falla_cabecera", "tr_falla_linea"})
      root().execute(std::string("DROP TRIGGER IF EXISTS ") + t);
  }
}

// A receipt that cost nothing is stored with its voucher of one line, the
// account credited with 0; a bank row of a transfer's account names each
// voucher's own type and number.
TEST_F(EntradaGrabarTest, EachVoucherIsStoredWithItsOwnTypeAndNumber) {
  {
    auto f = abrir("EI");
    linea(*f, "P1", "2", "0", "3");
    hl::choose(*f, "CboPuc", kProveedores);
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
    EXPECT_EQ(filas("SELECT m.mov_tipo, m.mov_num, LEFT(d.lmov_cta, 6), d.lmov_tiplin, "
                    "d.lmov_debito, d.lmov_credito, d.lmov_orden FROM movctb_det_2025 d JOIN "
                    "movctb_cab_2025 m ON m.id = d.mov_id ORDER BY d.lmov_id"),
              (std::vector<std::string>{"EI|100|220505|CXP|0.00|0.00|1"}));
  }
  datos();
  root().execute("UPDATE mae_puc SET puc_tipo_banco = 1 WHERE puc_cod LIKE '143505%'");
  auto f = capturar("TE");
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT m.mov_tipo, b.lbco_tipo, b.lbco_num, b.lbco_fec FROM movctb_bco_2025 b "
                  "JOIN movctb_cab_2025 m ON m.id = b.mov_id ORDER BY m.id"),
            (std::vector<std::string>{"TE|TE|500|2025-06-10", "TS|TS|900|2025-06-10"}));
}

// Each voucher holds the first 100 characters of its own header's concept,
// on its header and every line: the receipt's, and the counterpart's "AUT-"
// one; the inventory headers keep the concepts whole.
TEST_F(EntradaGrabarTest, EachVoucherTakesItsHeadersConceptCutTo100) {
  const std::string concepto = "Recibo " + std::string(120, 'x') + " fin";
  auto f = abrir("TE");
  teclear(*f, "TxtConcepto", concepto);
  linea(*f, "P1", "2", "10", "3");
  hl::choose(*f, "CboPuc", kProveedores);
  hl::focus(*f, "TxtElaboro");
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  const std::string aut = aut250("AUT-TE    500               -" + concepto);
  EXPECT_EQ(filas("SELECT cab_tip, CONCAT('[', cab_comenta, ']') FROM movinv_cab_2025 ORDER BY "
                  "cab_id"),
            (std::vector<std::string>{"TE|[" + concepto + "]", "TS|[" + aut + "]"}));
  EXPECT_EQ(
      filas("SELECT mov_tipo, mov_concepto FROM movctb_cab_2025 ORDER BY id"),
      (std::vector<std::string>{"TE|" + concepto.substr(0, 100), "TS|" + aut.substr(0, 100)}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2025 d JOIN movctb_cab_2025 m ON m.id = "
                   "d.mov_id WHERE BINARY d.lmov_concepto <> BINARY m.mov_concepto"),
            0);
}

// The work header is stored as the first line wrote it: a concept changed
// afterwards does not reach the receipt; the signatures are read as the save
// runs.
TEST_F(EntradaGrabarTest, TheHeaderIsStoredAsTheFirstLineWroteIt) {
  auto f = capturar("EI");
  teclear(*f, "TxtConcepto", "Concepto cambiado");
  teclear(*f, "TxtElaboro", "Pedro");
  hl::focus(*f, "TxtReviso");
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT cab_comenta, cab_elaboro FROM movinv_cab_2025"),
            (std::vector<std::string>{"Recibo de obra|Pedro"}));
}

// A typed number is stored as typed, its leading blanks kept.
TEST_F(EntradaGrabarTest, ATypedNumberKeepsItsLeadingBlanks) {
  auto f = capturar("EI");
  root().execute("UPDATE tmp_cabeza SET tmp_numero = '  E-5'");
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT CONCAT(cab_tip, '[', cab_num, ']') FROM movinv_cab_2025"),
            (std::vector<std::string>{"EI[  E-5]"}));
}

// A type numbered by no rule (its flag neither 0 nor 1) keeps the number box
// off: each receipt takes the blank number of its work header, a second one
// of the year too, and the type's counter stays.
TEST_F(EntradaGrabarTest, ATypeOfNoNumberingStoresItsReceiptsWithABlankNumber) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_inv_tip_doc, com_controla, com_prox, com_inv_tip_inf, com_inv_ctb, com_inv_odp, "
      "com_inv_edp) VALUES (1, 'EX', 'Entrada sin número', 1, 0, 'Entrada', 2, 30, 'na', 0, 0, "
      "0)");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto f = capturar("EX");
    EXPECT_FALSE(f->text("TxtNum").enabled());
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  }
  EXPECT_EQ(filas("SELECT CONCAT(cab_tip, '[', cab_num, ']') FROM movinv_cab_2025"),
            (std::vector<std::string>{"EX[]", "EX[]"}));
  EXPECT_EQ(prox("EX"), 30);
}

// The answer to the save's commit lost (the connection gone after the
// COMMIT went out): the form finds the receipt by its token on a new
// connection and says it was stored, once, with its counterpart; it goes on
// as after any save.
TEST_F(EntradaGrabarTest, ALostCommitAnswerIsFoundByTheSaveToken) {
  datos();
  auto f = capturar("TE", 4);
  h.answers.push_back(mb::kOk);
  h.answers.push_back(mb::kNo);  // no printout
  const auto mensajes = h.messages.size();
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), mensajes + 2);
  EXPECT_EQ(h.messages[mensajes].text,
            "Se perdió la conexión al confirmar la grabación, pero quedó guardado: TE 500.");
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT cab_tip, cab_num, cab_token IS NOT NULL FROM movinv_cab_2025 ORDER BY "
                  "cab_id"),
            (std::vector<std::string>{"TE|500|1", "TS|900|0"}));
  EXPECT_EQ(prox("TE"), 501);
  EXPECT_EQ(prox("TS"), 901);
}

// A year without its tables is told before anything is read for the save.
TEST_F(EntradaGrabarTest, AYearWithoutTablesIsRefused) {
  linkageFrmmovcap().fecha = 19950610;
  auto f = abrir("AJ");
  linea(*f, "P1", "1", "10", "3");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Año Sin Tablas de Movimiento");
  EXPECT_TRUE(f->isOpen());
}

// An ordinary user, on his own session, captures a transfer and saves it
// with its counterpart and vouchers.
TEST_F(EntradaGrabarTest, AnOrdinaryUserSavesATransfer) {
  const std::string id = uniqueId("entg");
  signIn(id, "U");
  grant(id, "emp", "1", "");
  grant(id, "com", "TE", "", "TE");
  for (const char* b : {"3", "4"}) grant(id, "bod", "", "", b);
  // A user of the stock desk holds its entries' option.
  grant(id, "op", "43", "");
  linkageUsuario().usuario = id;
  auto f = capturar("TE");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2025 WHERE crea_usuario = ?", {id}), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2025 WHERE mov_origen = 'ent'"), 2);
}

}  // namespace
}  // namespace teskal::stock
