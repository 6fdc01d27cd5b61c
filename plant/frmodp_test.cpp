// The production-order capture opened by name as the desk calls it, driven
// headless by an ordinary user: its opening, the voucher types and the
// numbering switch, the day check, and the lines on the work rows, with a
// failure of the database at each write.
#include "plant/frmodp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/text/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "plant/plant_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/fields.h"
#include "tests/support/dia_con_el_periodo.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmOdpTest : public testing::PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    usuarioOrdinario();
  }

  std::shared_ptr<Form> abrir(unsigned long long fecha = 20250318) {
    auto& entrada = linkageFrmmovcap();
    entrada.modo = "N";
    entrada.id = 99;
    entrada.fecha = fecha;
    auto r = h.open("FRMODP", "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static int item(const Form& f, const char* control, const std::string& inicio) {
    const auto& c = f.combo(control);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(inicio, 0) == 0) return i;
    return -1;
  }
  // Header of an order of type `tipo`, responsible 71654321.
  void cabecera(Form& f, const char* tipo = "OP", const char* numero = "") {
    hl::chooseIndex(f, "CboCom", item(f, "CboCom", tipo));
    if (*numero) hl::type(f, "TxtNum", numero);
    hl::type(f, "TxtIDCliente", "71654321");
    hl::type(f, "TxtConcepto", "Pedido de temporada");
  }
  void linea(Form& f, const char* cod, const char* cantidad, const char* sucursal = "Norte",
             const char* pedido = "PV-1", const std::string& comentario = "Sin sal") {
    hl::type(f, "TxtCod", cod);
    hl::type(f, "TxtCantidad", cantidad);
    hl::chooseIndex(f, "CboSuc", item(f, "CboSuc", sucursal));
    hl::type(f, "TxtPed", pedido);
    hl::type(f, "TxtConc", comentario);
    hl::click(f, "CMDADD");
  }
  std::string comenta(long long idDet) {
    data::Recordset rs(root(), "SELECT tmp_comenta FROM tmp_detalle_inv WHERE tmp_id_det = ?",
                       {idDet});
    return rs.eof() ? std::string("(ninguna)") : rs["tmp_comenta"].str();
  }
};

TEST_F(FrmOdpTest, OpensWithTheDateTheTypesAndTheBranches) {
  struct Caso {
    unsigned long long fecha;
    const char* dia;
    bool fijo;
  };
  for (const Caso& c : {Caso{20250300, "01", false}, Caso{20250315, "15", true}}) {
    SCOPED_TRACE(c.fecha);
    auto f = abrir(c.fecha);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption(), "Captura Ordenes de Producción / Fabricación");
    // The line buttons are known by their tips alone.
    for (const char* b : {"CMDADD", "CMDMOD", "CMDRET"}) EXPECT_EQ(f->button(b).caption(), "") << b;
    EXPECT_EQ(f->text("TXTANO").text(), "2025");
    EXPECT_EQ(f->text("TXTMES").text(), "03");
    EXPECT_EQ(f->text("TXTDIA").text(), c.dia);
    EXPECT_EQ(f->text("TXTDIA").readOnly(), c.fijo);
    EXPECT_EQ(f->text("TXTDIA").transparent(), c.fijo);
    EXPECT_EQ(linkageFrmmovcap().id.str(), "00000000000");
    EXPECT_EQ(f->focused(), &f->control("CboCom"));
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    // The line buttons carry their tips only.
    for (const char* b : {"CMDADD", "CMDMOD", "CMDRET"}) EXPECT_EQ(f->button(b).caption(), "") << b;
    EXPECT_EQ(f->button("CMDADD").toolTip(), "Adicionar Registro Detalle al Comprobante");
    hl::closeBox(*f);
  }
  auto f = abrir();
  // Only the production-order types granted, by name; not the entries' or
  // another company's.
  const auto& com = f->combo("CboCom");
  ASSERT_EQ(com.listCount(), 2);
  records::Text<71> primero(com.list(0));
  EXPECT_EQ(primero.sub(1, 5), "OP   ");
  EXPECT_EQ(primero.sub(7, 1), "|");
  EXPECT_EQ(primero.sub(9, 19), "ORDEN DE PRODUCCION");
  EXPECT_EQ(primero.sub(70, 1), "1");
  EXPECT_EQ(records::Text<71>(com.list(1)).sub(70, 1), "0");
  // Branches by name; the code at 64-68 and the seller at 100 whatever the
  // name; a seller without a third party leaves it blank.
  const auto& suc = f->combo("CboSuc");
  ASSERT_EQ(suc.listCount(), 3);
  records::Text<199> centro(suc.list(0));
  EXPECT_EQ(centro.sub(1, 6), "Centro");
  EXPECT_EQ(centro.sub(62, 1), "-");
  EXPECT_EQ(centro.sub(64, 5), "S01  ");
  EXPECT_EQ(common::sinBlancosFinales(centro.sub(100, 100)), "María Fernanda Gómez");
  EXPECT_TRUE(records::Text<199>(suc.list(2)).sub(100, 100).find_first_not_of(' ') ==
              std::string::npos);
  // Picking a branch puts its seller in TxtNom, over what was typed.
  hl::type(*f, "TxtNom", "Otro");
  hl::chooseIndex(*f, "CboSuc", 1);
  EXPECT_EQ(common::sinBlancosFinales(f->text("TxtNom").text()), "Jorge Iván Restrepo");
}

TEST_F(FrmOdpTest, NumberingFollowsTheTypeChosen) {
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", item(*f, "CboCom", "OM"));
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtNum").transparent());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_TRUE(f->check("ChkNumAuto").enabled());
  hl::type(*f, "TxtNum", "A-1");
  hl::chooseIndex(*f, "CboCom", item(*f, "CboCom", "OP"));
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->text("TxtNum").transparent());
  EXPECT_FALSE(f->label("LBL-NUM").enabled());
  EXPECT_EQ(f->text("TxtNum").text(), "");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  // A blank number left under manual numbering is refused.
  hl::chooseIndex(*f, "CboCom", item(*f, "CboCom", "OM"));
  hl::focus(*f, "TxtNum");
  EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "** Debe dar un número de comprobante **");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Comprobante");
}

TEST_F(FrmOdpTest, TheDayIsCheckedAgainstTheMonth) {
  struct Caso {
    const char* ano;
    const char* mes;
    const char* dia;
    std::size_t negativas;
  };
  const Caso casos[] = {{"2024", "02", "29", 0}, {"2023", "02", "29", 1}, {"2100", "02", "29", 0},
                        {"2000", "02", "29", 0}, {"2025", "04", "31", 1}, {"2025", "04", "30", 0},
                        {"2025", "13", "01", 1}, {"2025", "00", "10", 1}, {"2025", "01", "00", 1}};
  auto f = abrir(20250300);
  hl::chooseIndex(*f, "CboCom", 0);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ano) + "/" + c.mes + "/" + c.dia);
    h.messages.clear();
    hl::type(*f, "TXTDIA", "01");  // a day of every month while the year and month change
    hl::type(*f, "TXTANO", c.ano);
    hl::type(*f, "TXTMES", c.mes);
    hl::type(*f, "TXTDIA", c.dia);
    if (c.negativas == 0) {
      EXPECT_NO_THROW(hl::focus(*f, "TxtConcepto"));
      EXPECT_TRUE(h.messages.empty());
    } else {
      EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
      ASSERT_EQ(h.messages.size(), c.negativas);
      EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campos Registro");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
      hl::type(*f, "TXTDIA", "01");
      hl::type(*f, "TXTMES", "01");
      hl::focus(*f, "TxtConcepto");
    }
  }
}

TEST_F(FrmOdpTest, LeavingTheYearOrMonthChecksNothingTheDayIsCheckedAsItIsLeft) {
  teskal::testing::revisarPeriodoSoloConElDia(
      h,
      [this] {
        auto f = abrir(20250300);  // a whole month: the day is typed
        hl::chooseIndex(*f, "CboCom", 0);
        return f;
      },
      "TxtConcepto");
}

TEST_F(FrmOdpTest, LinesGoToTheWorkRowsThenTheGrid) {
  auto f = abrir();
  cabecera(*f);
  const std::string largo(600, 'x');
  linea(*f, "PAN-01", "12.5", "Norte", "PV-1", largo);
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  auto& odp = static_cast<FRMODP&>(*f);
  ASSERT_GT(odp.tmpId(), 0);
  EXPECT_EQ(cuenta("tmp_cabeza"), 1);
  EXPECT_EQ(std::stoll(f->text("TxtTmpId").text()), odp.tmpId());
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  {
    data::Recordset rs(root(),
                       "SELECT tmp_modulo, tmp_comp, DATE_FORMAT(tmp_fecha, '%Y%m%d') AS f, "
                       "tmp_nit, tmp_conc, tmp_usuario FROM tmp_cabeza WHERE tmp_id = ?",
                       {odp.tmpId()});
    EXPECT_EQ(rs["tmp_modulo"].str(), "odp");
    EXPECT_EQ(rs["tmp_comp"].str(), "OP");
    EXPECT_EQ(rs["f"].str(), "20250318");
    EXPECT_EQ(rs["tmp_nit"].int64(), 71654321);
    EXPECT_EQ(rs["tmp_conc"].str(), "Pedido de temporada");
    EXPECT_EQ(rs["tmp_usuario"].str(), usuario_);
  }
  linea(*f, "TOR-02", "3", "Centro", "PV-2", "Con nombre");
  EXPECT_EQ(cuenta("tmp_cabeza"), 1);
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(2, 0), "2");
  EXPECT_EQ(g.textMatrix(1, 6), largo);  // the grid keeps the whole comment
  // The packed comment: 500 of the comment, the branch item at 600 (its code
  // at 663), who asks at 700 and the order at 800.
  records::Text<1500> c(comenta(g.value(1, 7).toInt64()));
  EXPECT_EQ(c.sub(1, 500), std::string(500, 'x'));
  EXPECT_EQ(c.sub(501, 99), std::string(99, ' '));
  EXPECT_EQ(c.sub(600, 5), "Norte");
  EXPECT_EQ(c.sub(663, 5), "S02  ");
  EXPECT_EQ(common::sinBlancosFinales(c.sub(700, 100)), "Jorge Iván Restrepo");
  EXPECT_EQ(c.sub(800, 4), "PV-1");
  // The entry is cleared for the next line.
  EXPECT_EQ(f->text("TxtCod").text(), "");
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));
  // The general concept is kept whole, past 500 characters.
  const std::string concepto = std::string(700, 'c') + "fin";
  auto otra = abrir();
  cabecera(*otra);
  hl::type(*otra, "TxtConcepto", concepto);
  linea(*otra, "PAN-01", "1");
  data::Recordset rs(root(), "SELECT tmp_conc FROM tmp_cabeza WHERE tmp_id = ?",
                     {static_cast<FRMODP&>(*otra).tmpId()});
  EXPECT_EQ(rs["tmp_conc"].str(), concepto);
}

TEST_F(FrmOdpTest, AnIncompleteLineWritesNothing) {
  struct Caso {
    const char* falta;
    const char* numero;
    const char* nit;
    const char* cod;
    const char* cantidad;
  };
  const Caso casos[] = {{"TxtNum", "", "71654321", "PAN-01", "1"},
                        {"TxtIDCliente", "A-9", "0", "PAN-01", "1"},
                        {"TxtCod", "A-9", "71654321", "", "1"},
                        {"TxtCantidad", "A-9", "71654321", "PAN-01", "0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falta);
    auto f = abrir();
    hl::chooseIndex(*f, "CboCom", item(*f, "CboCom", "OM"));
    if (*c.numero) hl::type(*f, "TxtNum", c.numero);
    hl::type(*f, "TxtIDCliente", c.nit);
    hl::type(*f, "TxtCod", c.cod);
    hl::type(*f, "TxtCantidad", c.cantidad);
    h.messages.clear();
    hl::click(*f, "CMDADD");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la operación");
    EXPECT_EQ(f->focused(), &f->control(c.falta));
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(cuenta("tmp_cabeza"), 0);
    EXPECT_EQ(cuenta("tmp_detalle_inv"), 0);
    h.messages.clear();
    hl::closeBox(*f);
  }
}

TEST_F(FrmOdpTest, ALineIsChangedAndRemovedOnTheWorkRowFirst) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "PAN-01", "1");
  linea(*f, "TOR-02", "2");
  auto& g = f->grid("TABMOV");
  const long long id1 = g.value(1, 7).toInt64();
  // Picking a row shows it; a product no longer there says so.
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Pan tajado integral");
  // Entering a box clears the pick; a click on the same cell is no row
  // change, so it picks nothing again.
  hl::focus(*f, "TxtCod");
  EXPECT_EQ(f->label("LblRow").caption(), "");
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "");
  hl::clickCell(*f, "TABMOV", 2, 1);
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_TRUE(f->button("CMDMOD").enabled());
  EXPECT_FALSE(f->button("CMDADD").enabled());
  EXPECT_FALSE(f->button("CMDRET").enabled());
  hl::type(*f, "TxtCantidad", "2.3459");
  hl::chooseIndex(*f, "CboSuc", item(*f, "CboSuc", "Centro"));
  hl::click(*f, "CMDMOD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g.value(1, 2).toString(3), "2.345");
  records::Text<1500> c(comenta(id1));
  EXPECT_EQ(c.sub(663, 5), "S01  ");
  {
    data::Recordset rs(root(), "SELECT tmp_cantidad FROM tmp_detalle_inv WHERE tmp_id_det = ?",
                       {id1});
    EXPECT_EQ(rs["tmp_cantidad"].decimal().toString(3), "2.345");
  }
  for (const char* l : {"LblRow", "LblRowEdit", "LblIdDet"}) EXPECT_EQ(f->label(l).caption(), "");
  EXPECT_TRUE(f->button("CMDADD").enabled());
  EXPECT_FALSE(f->button("CMDMOD").enabled());

  // A change whose work row is gone leaves the grid as it was.
  hl::clickCell(*f, "TABMOV", 2, 1);
  hl::dblClickCell(*f, "TABMOV", 2, 1);
  root().execute("DELETE FROM tmp_detalle_inv WHERE tmp_id_det = ?", {g.value(2, 7).toInt64()});
  hl::type(*f, "TxtCantidad", "9");
  hl::click(*f, "CMDMOD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El ID del registro se ha perdido");
  EXPECT_EQ(g.value(2, 2).toString(3), "2.000");
  h.messages.clear();

  // Removal waits for a change to complete: the first line's, unchanged.
  EXPECT_FALSE(f->button("CMDRET").enabled());
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  hl::click(*f, "CMDMOD");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  // Removal: No keeps it; Yes deletes the work row, then the grid row. A
  // blank line id removes nothing.
  hl::clickCell(*f, "TABMOV", 2, 1);
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(comenta(id1).empty(), false);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(comenta(id1), "(ninguna)");
  // The labels keep what they held; removed again, the line is in neither
  // the work table nor the grid, and the other line stays in the grid.
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblIdDet").caption(), std::to_string(id1));
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_NE(g.value(1, 7).toInt64(), id1);
  // Closing deletes the capture.
  hl::closeBox(*f);
  EXPECT_EQ(cuenta("tmp_cabeza"), 0);
  EXPECT_EQ(cuenta("tmp_detalle_inv"), 0);
}

TEST_F(FrmOdpTest, AFailedWriteLeavesGridAndWorkRowsAsTheyWere) {
  struct Caso {
    const char* falla;
    const char* accion;  // "primera", "otra", "cambio", "retiro"
  };
  const Caso casos[] = {{"BEFORE INSERT ON tmp_cabeza", "primera"},
                        {"BEFORE INSERT ON tmp_detalle_inv", "primera"},
                        {"BEFORE INSERT ON tmp_detalle_inv", "otra"},
                        {"BEFORE UPDATE ON tmp_detalle_inv", "cambio"},
                        {"BEFORE DELETE ON tmp_detalle_inv", "retiro"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.falla) + " / " + c.accion);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir();
    cabecera(*f);
    const std::string accion = c.accion;
    if (accion != "primera") linea(*f, "PAN-01", "1");
    const long long cabezas = cuenta("tmp_cabeza");
    const long long lineas = cuenta("tmp_detalle_inv");
    auto& g = f->grid("TABMOV");
    const int filas = g.rows();
    if (accion == "cambio" || accion == "retiro") hl::clickCell(*f, "TABMOV", 1, 2);
    if (accion == "cambio") hl::dblClickCell(*f, "TABMOV", 1, 1);
    falla(c.falla);
    h.messages.clear();
    if (accion == "primera" || accion == "otra") {
      linea(*f, "TOR-02", "4");
    } else if (accion == "cambio") {
      hl::type(*f, "TxtCantidad", "7");
      hl::click(*f, "CMDMOD");
    } else {
      h.answers.push_back(mb::kYes);
      hl::click(*f, "CMDRET");
    }
    sinFallas();
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find("Se generó error en el Método"), std::string::npos);
    EXPECT_EQ(g.rows(), filas);
    if (filas > 1) {
      EXPECT_EQ(g.value(1, 2).toString(3), "1.000");
    }
    EXPECT_EQ(cuenta("tmp_cabeza"), cabezas);
    EXPECT_EQ(cuenta("tmp_detalle_inv"), lineas);
    if (accion == "primera") {
      EXPECT_EQ(static_cast<FRMODP&>(*f).tmpId(), 0);
    }
    h.messages.clear();
    hl::closeBox(*f);
  }
}

// The master search of F7 answers for the product and the responsible.
class BusquedaDePrueba : public forms::Form, public lookups::Eleccion {
 public:
  BusquedaDePrueba() : Form("SEEKFORM") {
    on(Event::Opened, [this] {
      auto& s = seekformSalida();
      if (seekformEntrada().tipo.trimmed() == "ART") {
        s.codigo = "TOR-02";
        s.nombre = "Torta de chocolate";
      } else {
        s.nit = 52111222;
        s.nombre = "María Fernanda Gómez";
      }
      close();
    });
  }
  bool elegido() const override { return true; }
};

TEST_F(FrmOdpTest, TheSearchFillsTheProductOrTheResponsible) {
  h.standIn("SEEKFORM.dll", "SEEKFORM", [] { return std::make_unique<BusquedaDePrueba>(); });
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  hl::focus(*f, "TxtCod");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtCod").text(), "TOR-02");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Torta de chocolate");
  EXPECT_EQ(seekformEntrada().ano.value(), 2025u);
  hl::focus(*f, "TxtIDCliente");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtIDCliente").text(), "52111222");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "María Fernanda Gómez");
  EXPECT_EQ(h.count("SEEKFORM"), 2);
}

// A search closed without a pick leaves its record as it was, and the form
// writes what it holds: the last pick, over what was typed.
TEST_F(FrmOdpTest, ASearchClosedWithoutAPickWritesWhatItsRecordHolds) {
  h.standIn("SEEKFORM.dll", "SEEKFORM", [] { return std::make_unique<BusquedaDePrueba>(); });
  auto f = abrir();
  hl::chooseIndex(*f, "CboCom", 0);
  hl::focus(*f, "TxtCod");
  hl::menu(*f, "MnuBuscar");
  h.standIn("SEEKFORM.dll", "SEEKFORM");  // a search that closes with nothing picked
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "PAN-01");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtCod").text(), "TOR-02");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Torta de chocolate");
}

TEST_F(FrmOdpTest, MenusThatDoNothingChangeNothing) {
  auto f = abrir();
  cabecera(*f);
  linea(*f, "PAN-01", "1");
  hl::focus(*f, "TXTDIA");
  for (const char* m : {"MnuCV", "MnuVence", "MnuCZ", "MnuBuscar"}) hl::menu(*f, m);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.count("SEEKFORM"), 0);
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
}

}  // namespace
}  // namespace teskal::plant
