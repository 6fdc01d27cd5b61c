// The bank deposit form opened as the browser calls it, driven headless on
// the small treasury company: opening, lines in step with the work rows and
// the total, the save's rows exactly, numbering, failures that write
// nothing, balances of the pending items.
#include "treasury/frmcng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/next_number.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/object.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/dia_con_el_periodo.h"
#include "tests/support/logo_impresion.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/tesoreria_fixture.h"

namespace teskal::treasury {
namespace {

using namespace forms;
using common::sinBlancosFinales;
namespace hl = forms::headless;

class FrmCngTest : public TesoreriaTest {
 protected:
  std::shared_ptr<Form> abrir(const char* modo = "N", long long fecha = 0) {
    linkageFrmmovtes().modo = modo;
    linkageFrmmovtes().fecha = fecha ? fecha : anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open("FRMCNG", "TREASDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static FRMCNG& cng(const std::shared_ptr<Form>& f) { return static_cast<FRMCNG&>(*f); }
  static void elegir(Form& f, const char* combo, const std::string& empieza) {
    const auto& c = f.combo(combo);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, empieza.size()) == empieza) return hl::chooseIndex(f, combo, i);
    FAIL() << combo << " sin " << empieza;
  }
  // The pending item of that bank document type, as listed.
  static void elegirPendiente(Form& f, const std::string& tipo) {
    const auto& c = f.combo("CboDocBco");
    for (int i = 0; i < c.listCount(); ++i)
      if (sinBlancosFinales(common::posiciones(c.list(i), 46, 5)) == tipo)
        return hl::chooseIndex(f, "CboDocBco", i);
    FAIL() << "sin pendiente " << tipo;
  }
  // A line from the cash account; `tipo` "" for no pending item.
  void agregar(Form& f, const std::string& tipo, const char* valor, const char* concepto) {
    elegir(f, "CboCaja", "Caja general");
    if (!tipo.empty()) elegirPendiente(f, tipo);
    if (valor) hl::type(f, "TxtValor", valor);
    hl::type(f, "TxtConc", concepto);
    hl::click(f, "CMDADD");
  }
  void cabecera(Form& f, const char* tipo = "CG") {
    elegir(f, "CboCom", tipo);
    elegir(f, "CboBanco", "Banco de la Sabana");
  }
  long long lineasTemporales() { return contar("SELECT COUNT(*) FROM tmp_detalle"); }
  long long depositos() {
    return contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cng'");
  }
  std::vector<std::string> pendientes(Form& f) {
    elegir(f, "CboCaja", "Caja general");
    std::vector<std::string> r;
    const auto& c = f.combo("CboDocBco");
    for (int i = 0; i < c.listCount(); ++i) r.push_back(c.list(i));
    return r;
  }
};

TEST_F(FrmCngTest, OpensOnTheBrowsersDateWithTypesAndAccounts) {
  auto f = abrir("N", anio_ * 10000LL + mes_ * 100);  // a whole month: day 01
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->text("TXTANO").text(), std::to_string(anio_));
  EXPECT_EQ(f->text("TXTMES").text(), "3");
  EXPECT_EQ(f->text("TXTDIA").text(), "1");
  EXPECT_EQ(linkageFrmmovtes().id.str(), "00000000000");
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  EXPECT_EQ(f->get<forms::DataExchange>("CmDDE1").format(), "CF_UNICODETEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // The header's texts and the signatures take any length.
  for (const char* n : {"TxtNum", "TxtConc", "TxtElaboro", "TxtReviso", "TxtAprobo"})
    EXPECT_EQ(f->text(n).maxLength(), 0) << n;
  const auto& tipos = f->combo("CboCom");
  ASSERT_EQ(tipos.listCount(), 2);
  // Shown as built: code, name and the numbering flag at character 70.
  EXPECT_EQ(tipos.list(0), tipos.code(0));
  EXPECT_EQ(tipos.code(0).substr(0, 9), "CG    | C");
  EXPECT_EQ(common::posiciones(tipos.code(0), 70, 1), "1");
  EXPECT_EQ(tipos.text(), tipos.list(0));
  // The first type numbers itself, on a transparent number box.
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  EXPECT_TRUE(f->text("TxtNum").transparent());
  elegir(*f, "CboCom", "CM");
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_FALSE(f->text("TxtNum").transparent());
  // The hidden capture id and the area frames.
  EXPECT_EQ(f->text("TxtTmpId").picture(), "9(14)");
  EXPECT_EQ(f->text("TxtTmpId").text(), "00000000000000");
  for (const auto& [oculta, formato] :
       {std::pair{"LblRow", "ZZZ,ZZ9"}, {"LblIdDet", "ZZZ,ZZ9"}, {"txtdetcab", "ZZZ,ZZZ,ZZZ,ZZ9"}})
    EXPECT_EQ(f->label(oculta).picture(), formato) << oculta;
  for (const char* marco :
       {"CmShape1", "CmShape2", "CmShape3", "CmShape4", "CmShape6", "CmShape7", "CmShape8"})
    EXPECT_NO_THROW(f->shape(marco)) << marco;
  ASSERT_EQ(f->combo("CboCaja").listCount(), 1);
  EXPECT_EQ(cuentaDe(f->combo("CboCaja").list(0)), "110505");
  EXPECT_EQ(f->combo("CboCaja").list(0).substr(0, 12), "Caja general");
  EXPECT_EQ(cuentaDe(f->combo("CboBanco").list(0)), "111005");
  EXPECT_EQ(f->focused(), &f->control("CboCom"));
  // The whole month's day box is opaque; the line grid's columns aligned as
  // laid out, every title centred, the value as a plain number.
  EXPECT_FALSE(f->text("TXTDIA").transparent());
  const auto& g = f->grid("TABMOV");
  const Align alineacion[] = {Align::Right, Align::Left,  Align::Left,  Align::Right, Align::Left,
                              Align::Right, Align::Right, Align::Right, Align::Right, Align::Right};
  ASSERT_EQ(g.cols(), 10);
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(g.colAlignment(c), alineacion[c]) << c;
    EXPECT_EQ(g.cellAlignment(0, c), Align::Center) << c;
  }
  EXPECT_EQ(g.colFormat(3), "");
  f->close();

  // A given day: the day box transparent, in the year box's colour.
  f = abrir();
  EXPECT_TRUE(f->text("TXTDIA").transparent());
  EXPECT_EQ(f->text("TXTDIA").foreColor(), f->text("TXTANO").foreColor());
}

// The deposit capture's keep-alive: short code 1 and a missing table pass silently;
// any other failure the server reports, and an answer without its activa
// column, is told and closes the capture.
TEST_F(FrmCngTest, AKeepAliveFailureTheServerReportsClosesTheDeposit) {
  const struct {
    const char* cuerpo;
    const char* mensaje;  // none: passed over, the capture stays
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", nullptr},
      {"SELECT * FROM tabla_que_no_existe", nullptr},
      {"SELECT '1' AS activa", nullptr},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'",
       "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
       "mantenimiento"},
      {"SELECT '1' AS otra",
       "Se generó error en el Método activa              -  Error Id. No existe el campo activa "
       "en el conjunto de registros"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.cuerpo);
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER "
                               "BEGIN ") +
                   k.cuerpo + "; END");
    auto f = abrir();
    ASSERT_TRUE(f && f->isOpen());
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->isOpen(), k.mensaje == nullptr);
    if (!k.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      f->close();
      continue;
    }
    EXPECT_EQ(h.messages.size(), 1u);
    if (h.messages.empty()) continue;
    EXPECT_EQ(h.messages[0].text, k.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  }
  restoreRoutines({"sp_keepalive"});

  // The server drops the connection: the component's failure, told with its
  // description, and the deposit closes.
  const auto antes = teskal::testing::conexionesAbiertas(root());
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  teskal::testing::terminarConexionesNuevas(root(), antes);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. Se perdió la conexión "
            "con el servidor de base de datos");
  EXPECT_FALSE(f->isOpen());
}

// Each treasury capture lists its types as their entries: code, name and, at
// character 70, the numbering flag, which decides whether the number is typed.
TEST_F(FrmCngTest, EveryCaptureListsItsTypesByCodeNameAndNumberingFlag) {
  root().execute("UPDATE mae_comprobantes SET com_controla = 1 WHERE com_cod IN ('CP', 'CE')");
  // What the list shows: characters 1-68 without their trailing blanks, a
  // bar, and character 70.
  const auto entrada = [](const std::string& codigoYNombre, char controla) {
    return codigoYNombre + "|" + controla;
  };
  const struct {
    const char* forma;
    std::vector<std::string> tipos;
    bool automatico;  // the first type
  } casos[] = {
      {"FRMCNG",
       {entrada("CG    | Consignación automática", '1'),
        entrada("CM    | Consignación manual", '0')},
       true},
      {"FRMRDC", {entrada("RC    | Recibo de caja", '0')}, false},
      {"FRMCXP",
       {entrada("CP    | Cuenta por pagar", '1'), entrada("DS    | Documento soporte", '0')},
       true},
      {"FRMCDE", {entrada("CE    | Comprobante de egreso", '1')}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    linkageFrmmovtes().modo = "N";
    linkageFrmmovtes().fecha = anio_ * 10000LL + mes_ * 100 + 10;
    auto r = h.open(c.forma, "TREASDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    const auto& tipos = r.form->combo("CboCom");
    std::vector<std::string> vistos;
    for (int i = 0; i < tipos.listCount(); ++i) {
      EXPECT_EQ(tipos.list(i), tipos.code(i));
      vistos.push_back(common::sinBlancosFinales(common::posiciones(tipos.list(i), 1, 68)) + "|" +
                       common::posiciones(tipos.list(i), 70, 1));
    }
    EXPECT_EQ(vistos, c.tipos);
    hl::chooseIndex(*r.form, "CboCom", 0);
    EXPECT_EQ(r.form->check("ChkNumAuto").value(), c.automatico ? 1 : 0);
    EXPECT_EQ(r.form->text("TxtNum").enabled(), !c.automatico);
    r.form->close();
  }
}

TEST_F(FrmCngTest, ADepositIsNeverReopenedForAChange) {
  auto f = abrir("M");
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Una consignación grabada no se puede modificar; anúlela y registre una nueva");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
}

TEST_F(FrmCngTest, TheTabKeyGoesThroughTheHeaderTheLineTheSaveAndTheSignatures) {
  auto f = abrir();
  std::vector<std::string> orden;
  const forms::Control* c = nullptr;
  while ((c = f->nextInTabOrder(c)) && orden.size() < 20) {
    if (!orden.empty() && c->name() == orden.front()) break;
    orden.push_back(c->name());
  }
  std::vector<std::string> esperado = {"CboCom",    "TxtNum",     "TXTDIA",     "CboBanco",
                                       "CboCaja",   "CboDocBco",  "TxtValor",   "TxtConc",
                                       "CMDADD",    "CMD-SALVAR", "TxtElaboro", "TxtReviso",
                                       "TxtAprobo", "TABTOTAL",   "TABMOV"};
  // An automatic number leaves its box disabled, out of the way.
  if (!f->control("TxtNum").canFocus()) esperado.erase(esperado.begin() + 1);
  EXPECT_EQ(orden, esperado);
}

TEST_F(FrmCngTest, TheDayCheckKnowsTheMonths) {
  auto f = abrir();
  struct Caso {
    const char* anio;
    const char* mes;
    const char* dia;
    bool bien;
  };
  const Caso casos[] = {{"2024", "2", "29", true},  {"2100", "2", "29", true},
                        {"2023", "2", "29", false}, {"2026", "4", "31", false},
                        {"2026", "12", "31", true}, {"2026", "5", "0", false},
                        {"2026", "13", "1", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.anio) + "/" + c.mes + "/" + c.dia);
    h.messages.clear();
    // A day every month has first, so that the box left for the year takes no check.
    hl::type(*f, "TXTDIA", "1");
    hl::type(*f, "TXTANO", c.anio);
    hl::type(*f, "TXTMES", c.mes);
    hl::type(*f, "TXTDIA", c.dia);
    hl::focus(*f, "TXTDIA");
    try {
      hl::focus(*f, "TxtConc");
    } catch (const std::logic_error&) {
      // the check took the focus back
    }
    EXPECT_EQ(h.messages.empty(), c.bien);
    if (!c.bien) {
      EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
    }
  }
}

TEST_F(FrmCngTest, OnlyTheDayChecksTheDateAfterTheMonthOrYearChanges) {
  teskal::testing::revisarPeriodoSoloConElDia(
      h, [this] { return abrir("N", anio_ * 10000LL + mes_ * 100); }, "TxtConc");
}

TEST_F(FrmCngTest, ListsThePendingItemsAndRefusesLinesThatLackDataOrExceedABalance) {
  auto f = abrir();
  const auto items = pendientes(*f);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].substr(0, 24), "01   -       200,000.00-");
  EXPECT_EQ(items[0].substr(45, 5), "CH   ");
  EXPECT_EQ(items[0].substr(51, 4), "4455");
  EXPECT_EQ(items[0].substr(72), "20");  // two digits, not cut
  EXPECT_EQ(items[1].substr(24, 8), "Efectivo");
  elegirPendiente(*f, "EF");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal::fromString("300000"));

  // Each on a form just opened: no account chosen yet, neither bank nor cash.
  struct Caso {
    const char* nombre;
    std::function<void(Form&)> preparar;
    const char* foco;
    const char* mensaje;
  };
  const char* faltan = "Faltan datos para completar la operación";
  const std::vector<Caso> casos = {
      {"sin número", [&](Form& g) { elegir(g, "CboCom", "CM"); }, "TxtNum", faltan},
      {"sin banco",
       [&](Form& g) {
         elegir(g, "CboCom", "CG");
         elegir(g, "CboCaja", "Caja general");
       },
       "CboBanco", faltan},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    hl::closeBox(*f);
    ASSERT_FALSE(f->isOpen());
    f = abrir();
    ASSERT_TRUE(f && f->isOpen());
    h.messages.clear();
    c.preparar(*f);
    hl::click(*f, "CMDADD");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(f->focused(), &f->control(c.foco));
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(lineasTemporales(), 0);
  }
}

// The pending items are those of the working date's year: a year typed in
// its box and not yet taken by the day or the number is not theirs.
TEST_F(FrmCngTest, ThePendingItemsAreThoseOfTheWorkingYear) {
  auto f = abrir();
  hl::type(*f, "TXTANO", std::to_string(anio_ + 1));
  h.messages.clear();
  EXPECT_EQ(pendientes(*f).size(), 2u);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// Only the number and the bank are required of a line: one without cash
// account or pending item is stored, and the save refuses it by its account,
// storing nothing.
TEST_F(FrmCngTest, ALineWithoutCashAccountIsTakenAndTheSaveRefusesIt) {
  auto f = abrir();
  cabecera(*f);
  hl::type(*f, "TxtValor", "1000");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_cta = '' AND tmp_bco_tipo = '' "
                   "AND tmp_bas_base = 0"),
            1);
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "La línea 1 no tiene cuenta");
  EXPECT_EQ(depositos(), 0);
  EXPECT_TRUE(f->isOpen());
}

// A line is dated on the working date, the browser's, whatever the boxes
// hold by then; a failure writing the line row is told under the line's step.
TEST_F(FrmCngTest, ALineTakesTheWorkingDateAndAFailedLineIsToldAsTheLines) {
  auto f = abrir("N", anio_ * 10000LL + 131);
  cabecera(*f);
  hl::type(*f, "TXTMES", "2");  // February has no day 31; only leaving the day checks it
  root().execute(
      "CREATE TRIGGER tg_falla_tmp_detalle BEFORE INSERT ON tmp_detalle FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin lineas'");
  h.messages.clear();
  agregar(*f, "EF", "1000", "Primera");
  root().execute("DROP TRIGGER tg_falla_tmp_detalle");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Método ADICIONAR-A-DETTEMPO"), std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(cng(f).temporal(), 0);

  h.messages.clear();
  agregar(*f, "EF", "1000", "Primera");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_doc_fec = ? AND tmp_bco_fec = ?",
                   {std::to_string(anio_) + "-01-31", std::to_string(anio_) + "-01-31"}),
            1);
}

// Leaving the day makes the three boxes the working date, which the lines
// take; a month changed after it is not read until the day is left again.
TEST_F(FrmCngTest, LeavingTheDayMakesTheBoxesTheLinesDate) {
  auto f = abrir("N", anio_ * 10000LL + 131);
  cabecera(*f);
  hl::type(*f, "TXTDIA", "15");
  hl::focus(*f, "TxtValor");
  hl::type(*f, "TXTMES", "3");
  agregar(*f, "EF", "1000", "Primera");
  const std::string dia = std::to_string(anio_) + "-01-15";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_doc_fec = ? AND tmp_bco_fec = ?",
                   {dia, dia}),
            1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_fecha = ?", {dia}), 1);
}

// A sale of the point of sale received in cash and gave change back from it:
// the drawer holds, and the deposit is offered, what is left.
TEST_F(FrmCngTest, APointOfSaleSaleOffersItsCashLessTheChange) {
  const long long venta = comprobante("pos", "FP", "9", dia(8), 222222222222);
  for (const auto& [deb, cre] : {std::pair{"30000", "0"}, std::pair{"0", "1559"}}) {
    const long long l = linea(venta, "CXC", "110505", deb, cre);
    root().execute("INSERT INTO movctb_bco_" + y_ +
                       " (mov_id, lmov_id, lbco_tipo, lbco_num) VALUES (?, ?, 'FP', '9')",
                   {venta, l});
  }
  auto f = abrir();
  const auto items = pendientes(*f);
  const auto fp = std::find_if(items.begin(), items.end(), [](const std::string& item) {
    return sinBlancosFinales(common::posiciones(item, 46, 5)) == "FP";
  });
  ASSERT_NE(fp, items.end());
  EXPECT_EQ(common::posiciones(*fp, 7, 17), "        28,441.00");
  cabecera(*f);
  elegir(*f, "CboCaja", "Caja general");
  elegirPendiente(*f, "FP");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal::fromString("28441"));
  hl::type(*f, "TxtValor", "30000");
  hl::type(*f, "TxtConc", "Lo recibido, cambio incluido");
  // Taken as typed, and saved so: neither the line nor the save checks the
  // value against what the drawer holds.
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  h.messages.clear();
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(depositos(), 1);
}

TEST_F(FrmCngTest, AccentedNamesLeaveTheListColumnsInLineAndAreReadBackWhole) {
  // A receipt paid by "Crédito ACH", and a bank whose long name carries accents.
  const long long recibo = comprobante("rdc", "RC", "3", dia(7), 800100200);
  pagoEnCaja(recibo, "75000", "TR", "77", 2);
  const std::string banco =
      "Banco Agrícola de Ahorro y Crédito Ñuñoa Sociedad Anónima de la "
      "región Andina y Pacífica número ciento dos";
  root().execute("UPDATE mae_puc SET puc_nom = ? WHERE puc_cod LIKE '111005%'", {banco});
  auto f = abrir();
  const auto& tipos = f->combo("CboCom");
  for (int i = 0; i < tipos.listCount(); ++i) {
    SCOPED_TRACE(tipos.code(i));
    EXPECT_EQ(common::posiciones(tipos.code(i), 7, 1), "|");
  }
  EXPECT_EQ(common::posiciones(tipos.code(0), 9, 24), "Consignación automática ");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);  // read at its place after the accents

  const std::string bancoItem = f->combo("CboBanco").list(0);
  EXPECT_EQ(common::posiciones(bancoItem, 1, 100), common::primeros(banco, 100));
  EXPECT_EQ(common::posiciones(bancoItem, 200, 1), "|");
  EXPECT_EQ(cuentaDe(bancoItem), "111005");

  const auto items = pendientes(*f);
  ASSERT_EQ(items.size(), 3u);
  for (const auto& item : items) {
    SCOPED_TRACE(item);
    for (std::size_t pos : {6, 24, 45, 51, 72}) EXPECT_EQ(common::posiciones(item, pos, 1), "-");
  }
  const auto ach = std::find_if(items.begin(), items.end(), [](const std::string& item) {
    return common::posiciones(item, 25, 20) == "Crédito ACH         ";
  });
  ASSERT_NE(ach, items.end());

  hl::chooseIndex(*f, "CboBanco", 0);
  elegirPendiente(*f, "TR");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal::fromString("75000"));
  hl::type(*f, "TxtConc", "Transferencia");
  hl::click(*f, "CMDADD");
  data::Recordset linea(root(),
                        "SELECT tmp_credito, tmp_bas_base, tmp_bco_tipo, tmp_bco_num FROM "
                        "tmp_detalle");
  ASSERT_FALSE(linea.eof());
  EXPECT_EQ(linea["tmp_credito"].decimal(), Decimal::fromString("75000"));
  EXPECT_EQ(linea["tmp_bas_base"].decimal(), Decimal::fromString("2"));  // the payment means
  EXPECT_EQ(linea["tmp_bco_tipo"].str(), "TR");
  EXPECT_EQ(linea["tmp_bco_num"].str(), "77");
}

TEST_F(FrmCngTest, AddingAndRemovingKeepGridWorkRowsAndTotalInStep) {
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "100000", "Efectivo del día");
  const long long captura = cng(f).temporal();
  ASSERT_NE(captura, 0);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ? AND tmp_modulo = 'cng' AND "
                   "tmp_conc = 'CONSIGNACION'",
                   {captura}),
            1);
  agregar(*f, "CH", "50000", "Cheque");
  agregar(*f, "", "-50.559", "Ajuste");  // cut to two decimals
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(cng(f).total(), Decimal::fromString("149949.45"));
  EXPECT_EQ(g.value(1, 3), Decimal(100000));
  EXPECT_EQ(g.value(3, 3), Decimal::fromString("-50.55"));
  EXPECT_EQ(f->grid("TABTOTAL").displayText(1, 1), "149,949.45");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ?", {captura}), 3);
  data::Recordset neg(root(),
                      "SELECT tmp_debito, tmp_credito, tmp_bas_base, tmp_bco_tipo FROM "
                      "tmp_detalle WHERE tmp_id_det = ?",
                      {g.value(3, 5).toInt64()});
  EXPECT_EQ(neg["tmp_debito"].decimal(), Decimal::fromString("-50.55"));
  EXPECT_EQ(neg["tmp_credito"].decimal(), Decimal());
  EXPECT_EQ(neg["tmp_bco_tipo"].str(), "");

  // The header row is not a line; the second of three goes from all three places.
  hl::clickCell(*f, "TABMOV", 0, 1);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un registro de la cuadrícula");
  const long long segunda = g.value(2, 5).toInt64();
  hl::clickCell(*f, "TABMOV", 2, 1);
  hl::click(*f, "CMDRET");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 0) + g.textMatrix(2, 0), "13");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id_det = ?", {segunda}), 0);
  EXPECT_EQ(lineasTemporales(), 2);
  EXPECT_EQ(cng(f).total(), Decimal::fromString("99949.45"));
  // "Copiar Dato Anterior" gives the value removed last.
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtValor").value(), Decimal::fromString("50000"));

  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::click(*f, "CMDRET");
  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida eliminación de registros");
  EXPECT_EQ(lineasTemporales(), 1);

  // Closing unsaved asks nothing and takes the capture's rows with it.
  const auto antes = h.messages.size();
  hl::menu(*f, "MNU-SALIR");
  EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(lineasTemporales(), 0);
}

TEST_F(FrmCngTest, SavesTheDepositRowsExactlyWithTheNextNumber) {
  auto f = abrir();
  cabecera(*f);
  hl::type(*f, "TxtElaboro", "Ana");
  agregar(*f, "EF", "100000", "Efectivo del día");
  agregar(*f, "", "-500", "Faltante");
  // A work row of an advance with the deposit's own bank type and no number.
  const long long captura = cng(f).temporal();
  root().execute(
      "INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_suc, tmp_si_ldoc, tmp_doc_tipdoc, "
      "tmp_doc_num, tmp_doc_fec, tmp_si_lbco, tmp_bco_tipo, tmp_bco_fec) VALUES "
      "(?, '110505', '02', 1, 'ANTIC', 'X1', ?, 1, 'CG', ?)",
      {captura, dia(10), dia(10)});
  hl::setup::rows(f->grid("TABMOV"), f->grid("TABMOV").rows() + 1);  // its grid row
  h.answers = {mb::kNo};                                             // no print
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(h.messages.back().text, "Desea Ver/Imprimir el Comprobante ?");
  EXPECT_EQ(prox("CG"), 126);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(lineasTemporales(), 0);

  data::Recordset cab(root(),
                      "SELECT id, mov_origen, mov_tipo, mov_num, mov_ter_id, mov_concepto, "
                      "mov_elaboro, DATE_FORMAT(mov_fec, '%Y%m%d') AS f, crea_usuario, "
                      "crea_fecha = modif_fecha AS sellos FROM movctb_cab_" +
                          y_ + " WHERE mov_origen = 'cng'");
  ASSERT_FALSE(cab.eof());
  EXPECT_EQ(cab["mov_tipo"].str() + "/" + cab["mov_num"].str(), "CG/125");
  EXPECT_EQ(cab["f"].str(), std::to_string(anio_ * 10000 + mes_ * 100 + 10));
  EXPECT_EQ(cab["mov_ter_id"].int64(), 79555111);
  EXPECT_EQ(cab["mov_concepto"].str(), "REGISTRO CONSIGNACION");
  EXPECT_EQ(cab["mov_elaboro"].str(), "Ana");
  EXPECT_EQ(cab["crea_usuario"].str(), "jefe");
  EXPECT_EQ(cab["sellos"].int64(), 1);
  const long long id = cab["id"].int64();

  struct Fila {
    std::string tiplin, cta, deb, cre, suc;
    long long fpago;
    std::string bcoTipo, bcoNum, docTipo, docNum;
  };
  std::vector<Fila> filas;
  data::Recordset det(
      root(),
      "SELECT d.lmov_tiplin, d.lmov_cta, d.lmov_debito, d.lmov_credito, d.lmov_suc, d.lmov_fpago, "
      "IFNULL(b.lbco_tipo, '-') AS bt, IFNULL(b.lbco_num, '-') AS bn, "
      "IFNULL(o.ldoc_tipdoc, '-') AS dt, IFNULL(o.ldoc_num, '-') AS dn FROM movctb_det_" +
          y_ + " d LEFT JOIN movctb_bco_" + y_ +
          " b ON b.lmov_id = d.lmov_id LEFT JOIN movctb_doc_" + y_ +
          " o ON o.lmov_id = d.lmov_id WHERE d.mov_id = ? ORDER BY d.lmov_id",
      {id});
  for (; !det.eof(); det.moveNext())
    filas.push_back({det["lmov_tiplin"].str(), det["lmov_cta"].str(),
                     det["lmov_debito"].decimal().toString(2),
                     det["lmov_credito"].decimal().toString(2), det["lmov_suc"].str(),
                     det["lmov_fpago"].int64(), det["bt"].str(), det["bn"].str(), det["dt"].str(),
                     det["dn"].str()});
  const std::vector<Fila> esperadas = {
      {"det", "110505", "0.00", "100000.00", "01", 10, "EF", "", "-", "-"},
      {"det", "110505", "500.00", "0.00", "", 0, "", "", "-", "-"},
      {"det", "110505", "0.00", "0.00", "02", 0, "CG", "125", "CG", "125"},
      // The bank line: the rows' sum, the last row's branch and means.
      {"pag", "111005", "99500.00", "0.00", "02", 0, "CG", "125", "-", "-"},
  };
  ASSERT_EQ(filas.size(), esperadas.size());
  for (std::size_t i = 0; i < filas.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& a = filas[i];
    const auto& e = esperadas[i];
    EXPECT_EQ(a.tiplin + "|" + a.cta + "|" + a.deb + "|" + a.cre + "|" + a.suc + "|" +
                  std::to_string(a.fpago) + "|" + a.bcoTipo + "|" + a.bcoNum + "|" + a.docTipo +
                  "|" + a.docNum,
              e.tiplin + "|" + e.cta + "|" + e.deb + "|" + e.cre + "|" + e.suc + "|" +
                  std::to_string(e.fpago) + "|" + e.bcoTipo + "|" + e.bcoNum + "|" + e.docTipo +
                  "|" + e.docNum);
  }

  // What is left of the cash item after this partial deposit; the shortage
  // debited back to the cash is an item of its own.
  auto g = abrir();
  const auto items = pendientes(*g);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].substr(0, 24), "     -           500.00-");
  EXPECT_EQ(items[2].substr(0, 24), "01   -       200,000.00-");
  EXPECT_EQ(items[2].substr(45, 2), "EF");
}

// The print class as a stand-in: the methods asked, and no data file.
struct ImpresoraDeposito : objects::Object {
  static inline std::vector<std::string> llamadas;
  ImpresoraDeposito() {
    for (const char* metodo : {"IMPMOVCDE", "IMPMOVRDC"})
      method(metodo, 8, [m = std::string(metodo)](const objects::Args& a) {
        llamadas.push_back(m + "|" + a[2].get<records::Text<5>>().trimmed() + "|" +
                           a[3].get<records::Text<18>>().trimmed() + "|" +
                           teskal::testing::logoRecibido(a[5]));
        return 0LL;
      });
  }
};

// A deposit printed on saving goes through the disbursement print, handed
// the logo's path.
// Every line of a deposit, the bank line too, takes as its order the grid
// row last added or taken for removal.
// A deposit of no value is stored: its line and the bank line with debit
// and credit 0.
TEST_F(FrmCngTest, ADepositOfZeroIsStoredWithItsBankLineAtZero) {
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "", "0", "Sin valor");
  h.answers = {mb::kNo};  // no print
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ + " d JOIN movctb_cab_" + y_ +
                   " c ON c.id = d.mov_id WHERE c.mov_origen = 'cng' AND d.lmov_debito = 0 AND "
                   "d.lmov_credito = 0"),
            2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ + " d JOIN movctb_cab_" + y_ +
                   " c ON c.id = d.mov_id WHERE c.mov_origen = 'cng' AND d.lmov_tiplin = 'pag'"),
            1);
}

TEST_F(FrmCngTest, EveryLineTakesTheGridRowLastWorkedAsItsOrder) {
  const struct {
    const char* nombre;
    int quitada;  // the grid row removed after adding three; 0 none
    std::vector<long long> ordenes;
  } casos[] = {{"tres agregadas", 0, {3, 3, 3, 3}}, {"la primera quitada", 1, {1, 1, 1}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abrir();
    cabecera(*f);
    agregar(*f, "EF", "1000", "uno");
    agregar(*f, "CH", "2000", "dos");
    agregar(*f, "EF", "3000", "tres");
    if (c.quitada) {
      hl::clickCell(*f, "TABMOV", c.quitada, 1);
      hl::click(*f, "CMDRET");
    }
    h.answers = {mb::kNo};
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    std::vector<long long> ordenes;
    data::Recordset det(root(), "SELECT lmov_orden FROM movctb_det_" + y_ +
                                    " WHERE mov_id = (SELECT MAX(id) FROM movctb_cab_" + y_ +
                                    " WHERE mov_origen = 'cng') ORDER BY lmov_id");
    for (; !det.eof(); det.moveNext()) ordenes.push_back(det[0].int64());
    EXPECT_EQ(ordenes, c.ordenes);
  }
}

TEST_F(FrmCngTest, TheSavedDepositPrintsInTheDisbursementLayout) {
  objects::registerClass<ImpresoraDeposito>("PRINTKIT.CLSIMPDOC");
  ImpresoraDeposito::llamadas.clear();
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "1000", "uno");
  h.answers = {mb::kYes};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(ImpresoraDeposito::llamadas, (std::vector<std::string>{"IMPMOVCDE|CG|125|ruta"}));
}

// A print class that fails: told under the save's last step, the deposit
// stored once, the form closed.
struct ImpresoraQueFalla : objects::Object {
  ImpresoraQueFalla() {
    method("IMPMOVCDE", 8, [](const objects::Args&) -> long long {
      throw data::DbError("", 0, "", 0, "sin espacio");
    });
  }
};

TEST_F(FrmCngTest, AFailedPrintIsToldUnderTheSavesLastStep) {
  objects::registerClass<ImpresoraQueFalla>("PRINTKIT.CLSIMPDOC");
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "1000", "uno");
  h.answers = {mb::kYes};
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u);  // the print question, then the failure
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método ACTUALIZAR-DETALLE-C-  Error Id. sin espacio");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cng'"), 1);
}

// A counter at 0 gives the deposit a blank number and leaves the counter at 1.
TEST_F(FrmCngTest, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'CG'");
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "1000", "uno");
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(h.messages.back().text, "Desea Ver/Imprimir el Comprobante ?");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                   " WHERE mov_origen = 'cng' AND mov_tipo = 'CG' AND mov_num = ''"),
            1);
  EXPECT_EQ(prox("CG"), 1);
}

TEST_F(FrmCngTest, ATypedNumberThatExistsIsAskedAndNoWritesNothing) {
  const long long previo = comprobante("rdc", "CM", "77", dia(2), 0);
  pagoEnCaja(previo, "1", "EF", "", 10);
  auto f = abrir();
  cabecera(*f, "CM");
  hl::type(*f, "TxtNum", "77");
  h.answers = {mb::kYes};  // leaving the box asks
  agregar(*f, "CH", "1000", "Cheque");
  EXPECT_EQ(h.messages.back().text.rfind(
                "El Tipo y Número de comprobante ya existe en el año de proceso con fecha ", 0),
            0u);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  EXPECT_EQ(depositos(), 0);
  EXPECT_EQ(prox("CM"), 1);
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ +
                   " WHERE mov_origen = 'cng' AND mov_num = '77'"),
            1);
  EXPECT_EQ(prox("CM"), 1);
}

// A blank number is looked up like any other: a voucher of the type saved
// with no number is asked about before the saving numbers the deposit.
TEST_F(FrmCngTest, ABlankNumberThatExistsIsAskedToo) {
  comprobante("rdc", "CG", "", dia(2), 0);
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "1000", "uno");
  ASSERT_EQ(sinBlancosFinales(f->text("TxtNum").text()), "");
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text.rfind(
                "El Tipo y Número de comprobante ya existe en el año de proceso con fecha ", 0),
            0u);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(depositos(), 0);
  h.answers = {mb::kYes, mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(depositos(), 1);
}

TEST_F(FrmCngTest, AFailureAnywhereWritesNothingAndARetryStoresOneDeposit) {
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "1000", "uno");
  agregar(*f, "CH", "2000", "dos");
  struct Caso {
    const char* nombre;
    const char* tabla;
    const char* cuando;
  };
  const Caso casos[] = {{"tras la cabecera", "movctb_det_", "NEW.lmov_credito = 1000"},
                        {"tras una línea", "movctb_det_", "NEW.lmov_credito = 2000"},
                        {"en la línea del banco", "movctb_bco_", "NEW.lbco_tipo = 'CG'"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    fallarEn(c.tabla, c.cuando);
    h.messages.clear();
    // The button is off after a failure: a new try is the menu's.
    if (&c == casos)
      hl::click(*f, "CMD-SALVAR");
    else
      hl::menu(*f, "MNU-SALVAR");
    quitarFalla(c.tabla);
    ASSERT_TRUE(f->isOpen());
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    // The voucher is written whole by its kernel: its header's step is named.
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método ACTUALIZAR-CABECERA-", 0), 0u)
        << h.messages[0].text;
    EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_origen = 'cng'"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_" + y_ +
                     " WHERE lmov_tiplin = 'pag' AND "
                     "lmov_cta = '111005'"),
              0);
    EXPECT_EQ(prox("CG"), 125);
    EXPECT_EQ(lineasTemporales(), 2);
    EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  }
  h.answers = {mb::kNo};
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(depositos(), 1);
  EXPECT_EQ(prox("CG"), 126);
}

TEST_F(FrmCngTest, RefusesALockedMonthAndAYearWithoutTablesButNoItemSpentMeanwhile) {
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "300000", "todo");
  bloquear(mes_);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Comprobante");
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
  desbloquear();

  // A year without its tables is a failure of the number check, the first
  // step that reads them.
  hl::type(*f, "TXTANO", "1990");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método VERIFICAR-EXISTE-NUM", 0),
            0u)
      << h.messages.back().text;
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(depositos(), 0);
  EXPECT_EQ(prox("CG"), 125);

  // Another deposit took part of the item meanwhile: the save reads no
  // balance, and posts the line as typed.
  const long long otro = comprobante("cng", "CM", "1", dia(9), 0);
  const long long l = linea(otro, "det", "110505", "0", "1", "01", 10);
  root().execute("INSERT INTO movctb_bco_" + y_ +
                     " (mov_id, lmov_id, lbco_tipo, lbco_num) VALUES (?, ?, 'EF', '')",
                 {otro, l});
  hl::type(*f, "TXTANO", y_);
  h.answers = {mb::kNo};
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(depositos(), 2);
}

// The save takes the date boxes as they stand; a day its month has not is
// the voucher writer's refusal: nothing written, no number spent, the form
// open with its lines, and the date once mended the deposit is saved.
TEST_F(FrmCngTest, ADayTheMonthHasNotIsRefusedBeforeAnythingIsNumbered) {
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "1000", "uno");
  const struct {
    const char* mes;
    const char* dia;
  } casos[] = {{"4", "31"}, {"2", "30"}, {"13", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.mes) + "/" + c.dia);
    hl::type(*f, "TXTDIA", "1");
    hl::type(*f, "TXTMES", c.mes);
    hl::type(*f, "TXTDIA", c.dia);
    h.messages.clear();
    hl::menu(*f, "MNU-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comprobante");
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(depositos(), 0);
    EXPECT_EQ(prox("CG"), 125);
    EXPECT_EQ(lineasTemporales(), 1);
  }
  hl::type(*f, "TXTMES", std::to_string(mes_));
  hl::type(*f, "TXTDIA", "10");
  h.answers = {mb::kNo};
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(depositos(), 1);
  EXPECT_EQ(prox("CG"), 126);
}

TEST_F(FrmCngTest, TwoSavesAtOnceGetDistinctNumbers) {
  auto f = abrir();
  cabecera(*f);
  agregar(*f, "EF", "1000", "uno");
  // Another session holds the type's counter while this save runs.
  std::thread otra = contadorTomado("CG", 125);
  h.answers = {mb::kNo};
  hl::click(*f, "CMD-SALVAR");
  otra.join();
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_num = '126'"), 1);
  EXPECT_EQ(prox("CG"), 127);
}

}  // namespace
}  // namespace teskal::treasury
