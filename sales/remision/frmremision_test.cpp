// The delivery note capture headless against the real database, on an
// ordinary user's session: its voucher types, the header checks, the line
// entry with pickers, stock, kits and a failing write, the removal and the
// note's totals against the invoice's line figures, and the lines brought
// from saved notes and from a group.
#include "sales/remision/frmremision.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmpasarem.h"
#include "sales/remision/remision_prueba.h"
#include "tests/support/barra_menu.h"
#include "tests/support/session_test.h"
#include "tests/support/titulos_visibles.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

class RemisionTest : public testing::RemisionPrueba {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_remision");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_terceros", "mae_bodegas", "mae_zonas",
          "mae_proyectos", "mae_iva", "tmp_cabeza", "tmp_sel_ser", "tmp_sel_lot", "movinv_kit",
          "movinv_det_2024", "movinv_cab_2024", "usu_permisos"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, com_proy) "
        "VALUES (1, 'RM', 'Remisión', 1, 0, 0), (1, 'RA', 'Remisión automática', 1, 1, 1), "
        "(1, 'FV', 'Factura', 0, 1, 0)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
        "(1, 'EI', 'Entrada', 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
        "art_controlex, art_serie, art_lote, art_costo, art_pre_vta1, art_tipoprod) VALUES "
        "(1, 'P1', 'Lámina', '01', 0, 1, 0, 0, 10, 1000, 'PT'), "
        "(1, 'PS', 'Taladro', '01', 0, 1, 1, 0, 80, 5000, 'PT'), "
        "(1, 'PL', 'Pintura', '01', 0, 1, 0, 1, 5, 2000, 'PT'), "
        "(1, 'PSL', 'Motor pintado', '01', 0, 1, 1, 1, 50, 9000, 'PT'), "
        "(1, 'NS', 'Serie suelta', '', 0, 0, 1, 1, 1, 300, 'PT'), "
        "(1, 'NN', 'Servicio', '01', 1, 0, 0, 0, 7, 1190, 'PT'), "
        "(1, 'CERO', 'Agotado', '01', 0, 1, 0, 0, 3, 100, 'PT'), "
        "(1, 'KT', 'Kit de obra', '', 0, 0, 0, 0, 0, 0, 'KT')");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '01', 19)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_ZON, ter_descontinuado) "
        "VALUES (800100200, 'Obras del Norte', '01', 'Z1', 0), (800100300, 'Cerrada', '', '', "
        "1), (71000, 'Vendedor', '', '', 0)");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes) VALUES "
        "(1, 3, 'Norte', 1, 1)");
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre, sucursal, centro, vendedor) VALUES "
        "(1, 'Z1', 'Zona norte', '01', 'C1', 71000)");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR1', 'Obra')");
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
        "(1, 1, 'EI', '2024-02-01', 'Activo')");
    for (const char* p : {"P1", "PS", "PL", "PSL"})
      root().execute(
          "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
          "det_total) VALUES (1, ?, 3, 10, 9, 90)",
          {std::string(p)});
    root().execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, "
        "cantidad) VALUES (1, 'KT', 'K1', 3, 'P1', '', '9999-12-31', 2), "
        "(1, 'KT', 'K1', 3, 'CERO', '', '9999-12-31', 1), "
        "(1, 'KT', 'K1', 3, 'PL', 'L7', '2026-12-15', 3)");
    // An ordinary user granted the plain delivery note.
    signIn("rem" + std::to_string(::getpid()), "U");
    grant(linkageUsuario().usuario.trimmed(), "com", "RM", "", "RM");
    grant(linkageUsuario().usuario.trimmed(), "bod", "3", "", "3");
    grant(linkageUsuario().usuario.trimmed(), "op", "53", "");
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20240229;
    for (const char* n :
         {"FRMSSERIES", "FRMSLOTES", "FRMKITSEL", "FRMENTREGA", "FRMPASAREM", "FRMFACSUMAREM"})
      h.standIn("", n);
  }

  std::shared_ptr<FRMREMISION> abrir(bool cliente = true) {
    auto f = h.open<FRMREMISION>();
    if (f->combo("CboCom").listCount() > 0) hl::chooseIndex(*f, "CboCom", 0);
    if (f->text("TxtNum").enabled()) {
      hl::focus(*f, "TxtNum");
      hl::type(*f, "TxtNum", "100");
    }
    if (cliente) {
      hl::focus(*f, "TxtIDCliente");
      hl::type(*f, "TxtIDCliente", "800100200");
      hl::focus(*f, "TxtConcepto");
    }
    return f;
  }

  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }
};

TEST_F(RemisionTest, TiposPorClaseDeUsuario) {
  struct Caso {
    const char* tipo;
    bool concedido;
    std::vector<std::string> codigos;
  } casos[] = {{"U", true, {"RM"}}, {"A", false, {"RM", "RA"}}, {"U", false, {}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + (c.concedido ? " con permiso" : " sin permiso"));
    linkageUsuario().tipo = c.tipo;
    if (!c.concedido) root().execute("DELETE FROM usu_permisos");
    auto f = h.open<FRMREMISION>();
    std::vector<std::string> vistos;
    const auto& cbo = f->combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i) vistos.push_back(cbo.list(i).substr(0, 2));
    std::sort(vistos.begin(), vistos.end());
    std::vector<std::string> esperados = c.codigos;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(vistos, esperados);
    f->close();
  }
}

// The form as it is stored: its icon, the concept's label, the unit
// value's tool tip and the boxes that only hold values out of sight.
TEST_F(RemisionTest, ControlesComoSeGuardan) {
  auto f = abrir(false);
  EXPECT_EQ(f->icon(), "ICO-INV");
  // The stored size, and every control within it: nothing is cut off.
  EXPECT_EQ(f->width(), 920);
  EXPECT_EQ(f->height(), 639);
  for (const auto& c : f->controls())
    if (c->width() > 0) {
      EXPECT_LE(c->left() + c->width(), f->width()) << c->name();
      EXPECT_LE(c->top() + c->height(), f->height()) << c->name();
    }
  EXPECT_EQ(f->label("LBL-CTA4").caption(), "Concepto");
  EXPECT_EQ(f->text("TxtValUni").toolTip(), "Costo unitario de compra");
  EXPECT_EQ(f->text("TxtBod").toolTip(), "Bodega donde se ubica la mercancía");
  EXPECT_EQ(f->label("LblLp").caption(), "L.P.");
  EXPECT_EQ(f->label("LblDias").caption(), "000");
  for (const char* n : {"LblLp", "LblLpNum", "LblDias"}) EXPECT_FALSE(f->label(n).visible()) << n;
  EXPECT_FALSE(f->check("ChkNumAuto").visible());
  EXPECT_FALSE(f->check("ChkNumAuto").enabled());
  // The boxes and labels that only hold values are stored hidden and off.
  for (const char* n : {"TxtTmpId", "TxtCosUni", "txtIncIva"}) {
    EXPECT_FALSE(f->text(n).visible()) << n;
    EXPECT_FALSE(f->text(n).enabled()) << n;
  }
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet", "LblLpNum", "LblDias"}) {
    EXPECT_FALSE(f->label(n).visible()) << n;
    EXPECT_FALSE(f->label(n).enabled()) << n;
  }
  EXPECT_FALSE(f->list("LstBorrar").visible());
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_TEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  EXPECT_EQ(f->label("CmStatic2").caption(), "Datos Generales");
  for (const char* n : {"CmShape1", "CmShape2", "CmShape3", "CmShape4", "CmShape6", "CmShape7",
                        "CmShape8", "CmShape13"})
    EXPECT_NE(f->find(n), nullptr) << n;
  EXPECT_EQ(f->text("txtVen").editMask(), "");
  // The number box takes any length (its check keeps 18 characters); the
  // signatures take the 20 the save stores.
  EXPECT_EQ(f->text("TxtNum").maxLength(), 0);
  for (const char* n : {"TxtElaboro", "TxtReviso", "TxtAprobo"})
    EXPECT_EQ(f->text(n).maxLength(), 20) << n;
  // The line's boxes: unlabelled, in the grid's column order, each as wide
  // as its column.
  int antes = -1;
  for (const char* n : {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtBod",
                        "TxtValUni", "TxtCodIva", "TxtPorIva", "TxtValor"}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(f->text(n).visible());
    EXPECT_GT(f->text(n).rect().left, antes);
    antes = f->text(n).rect().left;
  }
  EXPECT_EQ(f->text("TxtCod").rect().width, 1800 / 15);
  EXPECT_EQ(f->text("TxtBod").rect().width, 495 / 15);
  for (const char* n : {"LBL-COD", "LBL-BOD", "LBL-CANT", "LBL-VALUNI", "LBL-VALOR", "LBL-CONC"})
    EXPECT_EQ(f->find(n), nullptr) << n;
  // Only the last five columns are hidden; the values' columns align right.
  const auto& g = f->grid("TABMOV");
  for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.colHidden(c), c >= 13) << c;
  const Align celdas[] = {Align::Right,  Align::Left,  Align::Center,  Align::Center,
                          Align::Center, Align::Right, Align::General, Align::Right,
                          Align::Left,   Align::Right, Align::Right,   Align::Left};
  for (int c = 0; c < 12; ++c) EXPECT_EQ(g.colAlignment(c), celdas[c]) << c;
  for (int c = 0; c < g.cols(); ++c)
    EXPECT_EQ(g.cellAlignment(0, c), c < 11    ? Align::Center
                                     : c == 11 ? Align::Left
                                               : Align::General)
        << c;
  // The zone's, the seller's and the project's names each under its own box
  // and within its column: a zone's name drawn over the seller's was met.
  const char* const columnas[][2] = {
      {"txtSuc", "LblNomZon"}, {"txtVen", "LblNomVen"}, {"TxtProy", "LblNomProy"}};
  for (std::size_t i = 0; i < std::size(columnas); ++i) {
    SCOPED_TRACE(columnas[i][1]);
    const Rect caja = f->control(columnas[i][0]).rect(), nombre = f->label(columnas[i][1]).rect();
    EXPECT_EQ(nombre.left, caja.left);
    EXPECT_GE(nombre.top, caja.top + caja.height);
    EXPECT_TRUE(f->label(columnas[i][1]).wordWrap());
    if (i + 1 < std::size(columnas)) {
      EXPECT_LT(nombre.left + nombre.width, f->control(columnas[i + 1][0]).rect().left);
    }
  }
  // The date's label; the checked names are shown, never entered.
  EXPECT_EQ(f->label("LBL-FEC").caption(), "Fecha");
  for (const char* n :
       {"LblNomProvee", "LblNomZon", "LblNomVen", "LblNomProy", "LblNomArt", "LblNomBod"})
    EXPECT_FALSE(f->label(n).enabled()) << n;
}

// A day the browser gives stands, locked and out of the tab order; a date
// handed over with day 00 opens with 1 in a day box the user types in.
TEST_F(RemisionTest, DiaDelDocumento) {
  struct Caso {
    int ano, mes, dia;
    bool valido;
  } casos[] = {{2024, 2, 29, true},  {2023, 2, 29, false}, {2000, 2, 29, true},
               {1900, 2, 29, true},  {2024, 13, 1, false}, {2024, 4, 31, false},
               {2024, 12, 31, true}, {2024, 1, 0, false}};
  auto dado = abrir(false);
  EXPECT_EQ(dado->fechaTrabajo(), "20240229");
  EXPECT_EQ(dado->text("TXTDIA").value().toInt64(), 29);
  EXPECT_TRUE(dado->text("TXTDIA").readOnly());
  EXPECT_FALSE(dado->text("TXTDIA").tabStop());
  EXPECT_THROW(hl::type(*dado, "TXTDIA", "3"), std::logic_error);
  EXPECT_EQ(dado->text("TXTDIA").foreColor(), dado->text("TXTANO").foreColor());
  EXPECT_TRUE(dado->text("TXTDIA").transparent());
  dado->close();

  linkageFrmmovven().fecha = 20240200;
  auto f = abrir(false);
  EXPECT_EQ(f->text("TXTDIA").value().toInt64(), 1);
  EXPECT_FALSE(f->text("TXTDIA").readOnly());
  EXPECT_TRUE(f->text("TXTDIA").tabStop());
  EXPECT_EQ(f->text("TXTANO").value().toInt64(), 2024);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ano) + "-" + std::to_string(c.mes) + "-" + std::to_string(c.dia));
    const std::size_t antes = h.messages.size();
    // The year and month the browser hands over; their boxes are locked.
    hl::setup::value(f->text("TXTANO"), Decimal(c.ano));
    hl::setup::value(f->text("TXTMES"), Decimal(c.mes));
    hl::focus(*f, "TXTDIA");
    hl::type(*f, "TXTDIA", std::to_string(c.dia));
    EXPECT_EQ(salir(*f), c.valido);
    EXPECT_EQ(h.messages.size() == antes, c.valido);
    if (!c.valido) {
      EXPECT_EQ(ultimo(), "Día fuera del rango permitido");
    }
    // The boxes give the document date before the day is checked.
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "%04d%02d%02d", c.ano, c.mes, c.dia);
    EXPECT_EQ(f->fechaTrabajo(), fecha);
  }
}

// The work header takes its date from the three boxes as they stand when the
// first line is stored: a date handed over with day 00 goes in with the 1
// the day box shows though the day box was never left; the note's concept
// goes in whole.
TEST_F(RemisionTest, LaCabezaDeTrabajoTomaLaFechaDeLasCajas) {
  linkageFrmmovven().fecha = 20240200;
  auto f = abrir();
  ASSERT_EQ(f->fechaTrabajo(), "20240200");
  const std::string concepto = std::string(590, 'x') + "Obra Norte";
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", concepto);
  linea(*f, "NN", "1");
  data::Recordset rs(root(),
                     "SELECT DATE_FORMAT(tmp_fecha, '%Y-%m-%d') AS f, tmp_conc FROM tmp_cabeza");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["f"].str(), "2024-02-01");
  EXPECT_EQ(rs["tmp_conc"].str(), concepto);
  // The stock is counted at the work date until the day box is left: day
  // 00 leaves out the entry of the 1st; the day left, it is counted.
  linea(*f, "P1", "1");
  EXPECT_EQ(ultimo(), "Cantidad Insuficiente. Saldo actual = " + std::string(17, ' ') + "0.00");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  hl::focus(*f, "TXTDIA");
  ASSERT_TRUE(salir(*f));
  linea(*f, "P1", "1");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
}

// Each voucher type is listed as its item is laid out, code at 1, bar at 7,
// name at 9, numbering at 70 and branch, cost centre and project at 72 to
// 74, and the choice is read back from those places.
TEST_F(RemisionTest, TiposListadosPorPosicion) {
  root().execute("UPDATE mae_comprobantes SET com_suc = 1, com_cen = 0 WHERE com_cod = 'RA'");
  linkageUsuario().tipo = "A";
  auto f = h.open<FRMREMISION>();
  const auto& cbo = f->combo("CboCom");
  ASSERT_EQ(cbo.listCount(), 2);
  EXPECT_EQ(cbo.list(0), "RM    | Remisión" + std::string(53, ' ') + "0 000");
  EXPECT_EQ(cbo.list(1), "RA    | Remisión automática" + std::string(42, ' ') + "1 101");
  hl::chooseIndex(*f, "CboCom", 1);
  EXPECT_EQ(f->tipo(), "RA");
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_TRUE(f->text("TxtProy").enabled());
  // A box shut is transparent, an open one opaque.
  EXPECT_TRUE(f->text("TxtNum").transparent());
  EXPECT_FALSE(f->text("TxtProy").transparent());
  hl::chooseIndex(*f, "CboCom", 0);
  EXPECT_EQ(f->tipo(), "RM");
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_FALSE(f->text("TxtProy").enabled());
  EXPECT_FALSE(f->text("TxtNum").transparent());
  EXPECT_TRUE(f->text("TxtProy").transparent());
}

// F7 hands the search the kind of the box last entered, the seller's own
// "VEN" among them, the box's text to start from and the year shown.
TEST_F(RemisionTest, LaBusquedaRecibeElTipoYElTextoDeLaCaja) {
  auto f = abrir();
  std::string tipo, texto, ano;
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] {
      tipo = seekformEntrada().tipo.trimmed();
      ano = seekformEntrada().ano.str();
      texto = lkTextoCadena().texto.trimmed();
    });
    return form;
  });
  struct Caso {
    const char *caja, *valor, *tipo;
  } casos[] = {{"txtVen", "71000", "VEN"},
               {"TxtIDCliente", "800100200", "TER"},
               {"txtSuc", "Z1", "ZON"},
               {"TxtCod", "P1", "ART"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    const std::string antes = records::Text<60>(f->text(c.caja).text()).trimmed();
    hl::press(*f, vk::kF7);
    EXPECT_EQ(tipo, c.tipo);
    EXPECT_EQ(texto, antes);
    EXPECT_NE(texto, "");
    EXPECT_EQ(ano, "2024");
    // Closed without a pick: the search's blank answer is put back.
    const bool numero = std::string(c.tipo) == "TER" || std::string(c.tipo) == "VEN";
    EXPECT_EQ(f->text(c.caja).value().toInt64(), 0);
    if (!numero) {
      EXPECT_EQ(f->text(c.caja).text(), "");
    }
    if (std::string(c.tipo) == "VEN") {
      EXPECT_EQ(f->label("LblNomVen").caption(), "");
    }
    hl::type(*f, c.caja, c.valor);  // typed again, for the box to be left
  }
}

// Entering the seller box puts the default seller only into a blank box, 0
// when the default is none; anything the box holds stays.
TEST_F(RemisionTest, VendedorPorDefectoSoloEnCajaEnBlanco) {
  auto f = abrir(false);
  linkageDefaultInv().nit = 0u;
  hl::focus(*f, "txtVen");
  EXPECT_EQ(f->text("txtVen").text(), "0") << "a default of none shows as 0";
  salir(*f);
  linkageDefaultInv().nit = 71000u;
  salir(*f, "txtVen");
  EXPECT_EQ(f->text("txtVen").text(), "0") << "a box holding 0 is not blank";
  f->close();
  f = abrir(false);
  hl::focus(*f, "txtVen");
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 71000);
}

TEST_F(RemisionTest, CamposDeCabecera) {
  struct Caso {
    const char* caja;
    std::string valor;
    std::string mensaje;  // blank: accepted
  } casos[] = {
      {"TxtIDCliente", "800100300",
       "** El tercero ha sido inhabilitado y está prohibido su uso **"},
      {"TxtIDCliente", "999", "** No Existe el Tercero **"},
      {"TxtIDCliente", "", "** No Existe el Tercero **"},  // the id 0
      {"TxtIDCliente", "800100200", ""},
      {"txtSuc", "ZX", "** No Existe la Zona **"},
      {"txtSuc", "Z1", ""},
      {"txtVen", "123", "** No Existe el Tercero **"},
      {"txtVen", "71000", ""},
  };
  auto f = abrir(false);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.valor);
    const std::size_t antes = h.messages.size();
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.valor);
    EXPECT_EQ(salir(*f), c.mensaje.empty());
    if (c.mensaje.empty()) {
      EXPECT_EQ(h.messages.size(), antes) << ultimo();
    } else {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(ultimo(), c.mensaje);
    }
  }
  // The zone names the note's branch and cost centre.
  EXPECT_EQ(f->label("LblNomZon").caption(), "Zona norte");
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "800100200");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  linea(*f, "P1", "2");
  data::Recordset rs(root(),
                     "SELECT tmp_suc, tmp_cen, tmp_zon, tmp_ven, tmp_modulo FROM tmp_cabeza");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_suc"].str(), "01");
  EXPECT_EQ(rs["tmp_cen"].str(), "C1");
  EXPECT_EQ(rs["tmp_zon"].str(), "Z1");
  EXPECT_EQ(rs["tmp_ven"].int64(), 71000);
}

// The customer fills blank zone and seller boxes with its zone (not its
// branch, which is no zone code) and its seller, 0 when it has none; the
// zone is named when its box is checked. A zone checked gives a
// blank seller box its seller, 0 when it has none, and leaves a seller box
// holding anything, 0 included; a refused zone leaves the name shown.
TEST_F(RemisionTest, LaZonaDaSuVendedorAUnaCajaEnBlanco) {
  root().execute(
      "INSERT INTO mae_zonas (empresa, cod, nombre, sucursal, centro, vendedor) VALUES "
      "(1, 'Z2', 'Zona sur', '', '', 0)");
  auto f = abrir();
  EXPECT_EQ(f->text("txtSuc").text(), "Z1");
  EXPECT_EQ(f->text("txtVen").text(), "0");
  EXPECT_EQ(f->label("LblNomZon").caption(), "");
  EXPECT_TRUE(h.messages.empty()) << ultimo();

  f = abrir(false);
  const auto zona = [&](const char* codigo) {
    hl::focus(*f, "txtSuc");
    hl::type(*f, "txtSuc", codigo);
    return salir(*f);
  };
  ASSERT_TRUE(zona("Z2"));
  EXPECT_EQ(f->label("LblNomZon").caption(), "Zona sur");
  EXPECT_EQ(f->text("txtVen").text(), "0");
  ASSERT_TRUE(zona("Z1"));
  EXPECT_EQ(f->label("LblNomZon").caption(), "Zona norte");
  EXPECT_EQ(f->text("txtVen").text(), "0") << "a seller box holding 0 is not blank";
  EXPECT_EQ(f->label("LblNomVen").caption(), "");
  EXPECT_FALSE(zona("ZX"));
  EXPECT_EQ(ultimo(), "** No Existe la Zona **");
  EXPECT_EQ(f->label("LblNomZon").caption(), "Zona norte");
  // A blank box is checked too, and refused with the routine's message.
  h.messages.clear();
  EXPECT_FALSE(zona(""));
  EXPECT_EQ(ultimo(), "** No Existe la Zona **");

  f = abrir(false);
  ASSERT_TRUE(zona("Z1"));
  EXPECT_EQ(f->text("txtVen").value().toInt64(), 71000);
}

TEST_F(RemisionTest, ProyectoYNumeroDelTipo) {
  linkageUsuario().tipo = "A";
  auto f = h.open<FRMREMISION>();
  const auto& cbo = f->combo("CboCom");
  // Code, name and the type's flags at their places.
  EXPECT_EQ(cbo.list(1).rfind("RA    | Remisión automática ", 0), 0u) << cbo.list(1);
  for (int i = 0; i < cbo.listCount(); ++i)
    if (cbo.list(i).rfind("RA", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  ASSERT_TRUE(f->text("TxtProy").enabled());
  hl::focus(*f, "TxtProy");
  hl::type(*f, "TxtProy", "PRX");
  EXPECT_FALSE(salir(*f));
  EXPECT_EQ(ultimo(), "** No Existe el Proyecto **");
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "800100200");
  hl::focus(*f, "TxtProy");
  hl::type(*f, "TxtProy", "");
  EXPECT_FALSE(salir(*f));
  linea(*f, "P1", "1");
  EXPECT_EQ(ultimo(), "Faltan datos para completar la operación");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

// Each combination of the inventory, serial and lot flags, with the pickers
// accepting or closed.
TEST_F(RemisionTest, LineasSegunControles) {
  struct Caso {
    const char* producto;
    bool serie, lote, acepta;
    int filas, series, lotes;
    std::string mensaje;
  } casos[] = {
      {"P1", false, false, true, 1, 0, 0, ""},
      {"NN", false, false, true, 1, 0, 0, ""},
      {"NS", false, false, true, 0, 0, 0,
       "Para controlar Series, el producto debe controlar Inventarios. Informe al "
       "Administrador."},
      {"PS", true, false, true, 1, 2, 0, ""},
      {"PS", true, false, false, 0, 0, 0, "No se ingresaron Series. Repita el proceso."},
      {"PL", false, true, true, 1, 0, 1, ""},
      {"PL", false, true, false, 0, 0, 0,
       "No se ingresaron Lotes de Producción. Repita el proceso."},
      {"PSL", true, true, true, 1, 2, 1, ""},
      {"PSL", true, true, false, 0, 0, 0,
       "No se ingresaron Lotes de Producción. Repita el proceso."},
      {"CERO", false, false, true, 0, 0, 0,
       "Cantidad Insuficiente. Saldo actual = " + std::string(17, ' ') + "0.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.producto) + (c.acepta ? " aceptado" : " cerrado"));
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir();
    if (c.serie) series(c.serie && (c.acepta || c.lote));
    if (c.lote) lotes(c.acepta);
    const std::size_t antes = h.messages.size();
    linea(*f, c.producto, "2");
    EXPECT_EQ(h.pendingScripts(), 0);
    if (c.mensaje.empty())
      EXPECT_EQ(h.messages.size(), antes) << ultimo();
    else
      EXPECT_EQ(ultimo(), c.mensaje);
    EXPECT_EQ(f->grid("TABMOV").rows() - 1, c.filas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), c.filas);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), c.series);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot"), c.lotes);
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM tmp_sel_ser") + contar("SELECT COUNT(*) FROM tmp_sel_lot"), 0);
    if (c.filas == 0) {
      EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    }
    f->close();
    h.answers.clear();
  }
}

// The pickers get the line id LblIdDet holds (a row picked shows its own);
// the lot picker gets the line's warehouse, the serial picker keeps the one
// it held.
TEST_F(RemisionTest, LosSelectoresRecibenLaLineaDeLblIdDet) {
  auto f = abrir();
  linea(*f, "P1", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  const long long id = f->grid("TABMOV").value(1, 12).toInt64();
  ASSERT_GT(id, 0);
  hl::clickCell(*f, "TABMOV", 1, 1);
  ASSERT_EQ(f->label("LblIdDet").caption(), std::to_string(id));
  lkSerie().bodega = 9u;
  long long idSerie = -1, idLote = -1, bodegaSerie = -1, bodegaLote = -1;
  h.script("FRMSSERIES", [&](Form&) {
    idSerie = static_cast<long long>(lkSerie().idDet.value());
    bodegaSerie = static_cast<long long>(lkSerie().bodega.value());
    for (const char* s : {"S-1", "S-2"})
      root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                     {lkSerie().seleccion.trimmed(), std::string(s)});
    lkSerie().aceptado = "S";
  });
  h.script("FRMSLOTES", [&](Form&) {
    idLote = static_cast<long long>(lkLote().idDet.value());
    bodegaLote = static_cast<long long>(lkLote().bodega.value());
    root().execute("INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, 'L1', 2)",
                   {lkLote().seleccion.trimmed()});
    lkLote().aceptado = "S";
  });
  linea(*f, "PSL", "2");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(idSerie, id);
  EXPECT_EQ(idLote, id);
  EXPECT_EQ(bodegaSerie, 9);
  EXPECT_EQ(bodegaLote, 3);
  f->close();
}

TEST_F(RemisionTest, ValoresDeLaLineaEnUnidades) {
  auto f = abrir();
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCantidad", "1.5");
  hl::focus(*f, "TxtValUni");
  hl::type(*f, "TxtValUni", "333.33");
  hl::focus(*f, "TxtBod");
  hl::type(*f, "TxtBod", "3");
  EXPECT_TRUE(salir(*f, "TxtConc"));
  hl::keyUp(*f, 35);
  data::Recordset rs(root(),
                     "SELECT tmp_valort, tmp_total, tmp_cosuni, tmp_peso FROM tmp_detalle_inv");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_valort"].decimal().toString(2), "500.00");  // 499.995 to whole units
  EXPECT_EQ(rs["tmp_cosuni"].decimal().toString(2), "9.00");    // the stock cost
  EXPECT_EQ(rs["tmp_total"].decimal().toString(2), "14.00");    // 13.5 to whole units
  // The other captures' weight is left to the table.
  EXPECT_EQ(rs["tmp_peso"].decimal().toString(2), "1.00");
}

// The line value: the product cut to cents, half a unit added, the fraction
// dropped toward zero.
TEST_F(RemisionTest, ElValorDeLaLineaSeCortaYSumaMedio) {
  auto f = abrir();
  struct Caso {
    const char *cantidad, *unitario, *valor;
  } casos[] = {{"2.5", "1000.99", "2502.00"},
               {"1", "10.50", "11.00"},
               {"3", "0.16", "0.00"},
               {"-1", "10.30", "-9.00"}};
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cantidad);
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", c.cantidad);
    hl::focus(*f, "TxtValUni");
    hl::type(*f, "TxtValUni", c.unitario);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtValor").value().toString(2), c.valor);
  }
}

// An added line clears the line's boxes for the next one but the
// warehouse, which the next line takes as it stands.
TEST_F(RemisionTest, LaBodegaQuedaParaLaSiguienteLinea) {
  auto f = abrir();
  linea(*f, "P1", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(f->text("TxtCod").text(), "");
  EXPECT_EQ(f->text("TxtCantidad").text(), "");
  EXPECT_EQ(f->text("TxtBod").text(), "3");
  EXPECT_EQ(f->label("LblNomBod").caption(), "Norte");
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCantidad", "1");
  salir(*f, "TxtConc");
  hl::keyUp(*f, 35);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_bod = 3"), 2);
}

// A label read for a Quorvantis company gives the product one unit and sends
// the user to the warehouse; a product that keeps no stock leaves its
// warehouse box blank, disabled and of the panel's colour.
TEST_F(RemisionTest, UnaEtiquetaLeidaEsUnaUnidadYPideLaBodega) {
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir();
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "°P1-L9-20261215");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtCod").text(), "P1") << ultimo();
  EXPECT_EQ(f->text("TxtCantidad").value().toString(), "1");
  EXPECT_EQ(f->focused(), &f->text("TxtBod"));
  EXPECT_TRUE(f->text("TxtBod").enabled());
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "NN");
  hl::press(*f, vk::kReturn);
  // A code that is no label leaves no text in LINKAGE-BARRAS.
  EXPECT_TRUE(linkageBarras().barras.isBlank());
  EXPECT_FALSE(f->text("TxtBod").enabled());
  EXPECT_EQ(f->text("TxtBod").text(), "");
  EXPECT_TRUE(f->text("TxtBod").transparent());
  f->close();
}

// Only a product that keeps no stock (flag 0) closes the warehouse box; any
// other flag leaves it open and opaque, and the line takes the warehouse
// typed. The line asks stock only of flag 1: a flag 2 is added though the
// warehouse holds none of it.
TEST_F(RemisionTest, SoloElIndicadorCeroCierraLaBodega) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_controlex, "
      "art_pre_vta1, art_tipoprod) VALUES (1, 'P2', 'Consignado', '01', 2, 500, 'PT')");
  struct Caso {
    const char* producto;
    bool abierta;
  } casos[] = {{"NN", false}, {"P1", true}, {"P2", true}};
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.producto);
    hl::setup::text(f->text("TxtBod"), "3");
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", c.producto);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtBod").enabled(), c.abierta);
    EXPECT_EQ(f->text("TxtBod").transparent(), !c.abierta);
    EXPECT_EQ(f->text("TxtBod").text(), c.abierta ? "3" : "");
  }
  linea(*f, "P2", "2");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cod = 'P2' AND tmp_bod = 3 "
                   "AND tmp_inv = 2"),
            1);
}

// The grid shows the line as a person reads it, with its work line's id;
// the work values the form reads back (accounts and costs) are kept out of
// sight.
TEST_F(RemisionTest, LaRejillaMuestraLaLineaSinSusValoresDeTrabajo) {
  auto f = abrir();
  linea(*f, "P1", "2");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(teskal::testing::titulosVisibles(g),
            (std::vector<std::string>{"Fila", "Código Producto", "I", "S", "L", "Cantidad", "Bdga",
                                      "Valor Unitario", "IVA", "% IVA", "Total Artículo",
                                      "Concepto o Comentarios", "iddettmp"}));
  EXPECT_EQ(g.value(1, 12).toInt64(), contar("SELECT MAX(tmp_id_det) FROM tmp_detalle_inv"));
}

TEST_F(RemisionTest, KitConUnComponenteRechazado) {
  h.script("FRMKITSEL", [](Form&) { linkageTrasladoKit().numero = "K1"; });
  // A negative cost comes without its sign.
  root().execute("UPDATE mae_productos SET art_costo = -5 WHERE art_codigo = 'PL'");
  auto f = abrir();
  // The kit typed and left; a component refused keeps the focus.
  auto kit = [&](bool sale) {
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", "KT");
    EXPECT_EQ(salir(*f), sale);
  };
  kit(false);
  // CERO has no stock: refused with its message, the other two stay.
  EXPECT_EQ(ultimo(), "Cantidad Insuficiente. Saldo actual = " + std::string(17, ' ') + "0.00");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  data::Recordset rs(root(),
                     "SELECT d.tmp_cod, d.tmp_kit, d.tmp_num_kit, COUNT(l.tmp_lote) AS lotes FROM "
                     "tmp_detalle_inv d LEFT JOIN tmp_detalle_lot l ON l.tmp_id_det = d.tmp_id_det "
                     "GROUP BY d.tmp_id_det ORDER BY d.tmp_cod");
  std::vector<std::string> vistos;
  for (; !rs.eof(); rs.moveNext())
    vistos.push_back(rs["tmp_cod"].str() + "|" + rs["tmp_kit"].str() + "|" +
                     rs["tmp_num_kit"].str() + "|" + std::to_string(rs["lotes"].int64()));
  EXPECT_EQ(vistos, (std::vector<std::string>{"P1|KT|K1|0", "PL|KT|K1|1"}));
  data::Recordset costo(root(), "SELECT tmp_cosuni FROM tmp_detalle_inv WHERE tmp_cod = 'PL'");
  EXPECT_EQ(costo[0].decimal().toString(2), "5.00");
  EXPECT_EQ(f->text("TxtKit").text(), "");
  // A kit closed without a choice loads nothing.
  h.script("FRMKITSEL", [](Form&) {});
  kit(true);
  EXPECT_EQ(ultimo(), "Debe seleccionar un KIT para el proceso");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
}

// A line takes the VAT-included digit of the product last checked (a kit's
// components the kit's); a line moved from a saved note keeps its own.
TEST_F(RemisionTest, ElIvaIncluidoEsElDelProductoRevisado) {
  h.script("FRMKITSEL", [](Form&) { linkageTrasladoKit().numero = "K1"; });
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_codiva, det_poriva, det_inciva, det_inv) VALUES (900120, 1, 'P1', 3, -2, 9, '01', 19, "
      "1, 1), (900121, 1, 'P1', 3, -2, 9, '01', 19, 0, 1)");
  const struct {
    const char* nombre;
    std::function<void(FRMREMISION&)> traer;
    std::vector<std::string> lineas;  // product and tmp_inciva of the lines after the first
  } casos[] = {
      {"a typed line", [](FRMREMISION& f) { linea(f, "P1", "1"); }, {"P1|0"}},
      {"a kit's components",
       [this](FRMREMISION& f) {
         hl::focus(f, "TxtCod");
         hl::type(f, "TxtCod", "KT");
         salir(f);
       },
       {"P1|0", "PL|0"}},
      {"moved lines",
       [this](FRMREMISION& f) {
         h.script("FRMPASAREM", [](Form&) {
           escribirMovidas(lkLegaliza().datos.sub(85, 256),
                           {movida(900120, 10000), movida(900121, 10000)});
         });
         hl::click(f, "CmdMueveRem");
       },
       {"P1|1", "P1|0"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir();
    // The service's digit is 1: the line after it does not take it.
    linea(*f, "NN", "1");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    c.traer(*f);
    std::vector<std::string> vistos;
    const Grid& g = f->grid("TABMOV");
    for (int r = 2; r < g.rows(); ++r)
      vistos.push_back(g.textMatrix(r, 1) + "|" + g.value(r, 16).toString(0));
    EXPECT_EQ(vistos, c.lineas);
    data::Recordset rs(root(),
                       "SELECT tmp_cod, tmp_inciva FROM tmp_detalle_inv WHERE tmp_cod <> 'NN' "
                       "ORDER BY tmp_id_det");
    std::vector<std::string> filas;
    for (; !rs.eof(); rs.moveNext())
      filas.push_back(rs["tmp_cod"].str() + "|" + std::to_string(rs["tmp_inciva"].int64()));
    EXPECT_EQ(filas, c.lineas);
    f->close();
  }
}

// A failure of the server is told with its description, one on this side
// (kind "1") with the whole error record; nothing of the line stays.
TEST_F(RemisionTest, FallaAlEscribirNoDejaNada) {
  const struct {
    const char* senal;
    const char* inicio;
  } casos[] = {
      {"SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'",
       "Se generó error en el Método ADICIONAR-REGISTRO  -  Error Id. falla de prueba"},
      {"SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'",
       "Se generó error en el Método ADICIONAR-REGISTRO  -  Error No. 1 "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.senal);
    auto f = abrir();
    lotes(true);
    root().execute(std::string("CREATE OR REPLACE TRIGGER tr_falla_remision BEFORE INSERT ON "
                               "tmp_detalle_lot FOR EACH ROW SIGNAL ") +
                   c.senal);
    linea(*f, "PL", "2");
    EXPECT_EQ(ultimo().rfind(c.inicio, 0), 0u) << ultimo();
    if (&c != casos) {
      EXPECT_GE(ultimo().size(), 528u);
    }
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(f->tmpId(), 0);
    for (const char* t : {"tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_lot", "tmp_sel_lot"})
      EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    EXPECT_EQ(f->text("TxtCod").text(), "PL");  // the fields as typed
    f->close();
    root().execute("DROP TRIGGER tr_falla_remision");
  }
}

TEST_F(RemisionTest, RetiroDeLineas) {
  root().execute("UPDATE mae_iva SET puc_gen = '24080101' WHERE cod = '01'");
  auto f = abrir();
  linea(*f, "P1", "1");
  linea(*f, "NN", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  // Each row holds its product's VAT account.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 13), "24080101  ");
  // Picking a cell shows its line's row, work id and names and picks the
  // line; a line without a warehouse names none, masters gone say so.
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  EXPECT_EQ(f->label("LblIdDet").caption(), f->grid("TABMOV").textMatrix(1, 12));
  EXPECT_EQ(f->label("LblNomArt").caption(), "Lámina");
  EXPECT_EQ(f->label("LblNomBod").caption(), "Norte");
  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "2");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Servicio");
  EXPECT_EQ(f->label("LblNomBod").caption(), "");
  root().execute("UPDATE mae_productos SET art_codigo = 'P1X' WHERE art_codigo = 'P1'");
  root().execute("UPDATE mae_bodegas SET cod = 9 WHERE cod = 3");
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblNomArt").caption(), "** No Existe Producto **");
  EXPECT_EQ(f->label("LblNomBod").caption(), "** No Existe Bodega **");
  root().execute("UPDATE mae_productos SET art_codigo = 'P1' WHERE art_codigo = 'P1X'");
  root().execute("UPDATE mae_bodegas SET cod = 3 WHERE cod = 9");
  // The title row picks no line: nothing to remove, labels as they were.
  hl::clickCell(*f, "TABMOV", 0, 1);
  EXPECT_EQ(f->label("LblRow").caption(), "1");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Debe seleccionar un registro para eliminar");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  hl::clickCell(*f, "TABMOV", 2, 1);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Está seguro de eliminar el registro ?");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cod = 'NN'"), 0);
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "1190.00");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");  // the picked row is gone from the grid
  EXPECT_EQ(ultimo(), "Debe seleccionar un registro para eliminar");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  // The picked row number stays: the line moved up into it is offered next.
  linea(*f, "NN", "1");
  hl::clickCell(*f, "TABMOV", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(ultimo(), "Está seguro de eliminar el registro ?");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
  // Closing takes the header row and its lines with it.
  f->close();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
}

// With a grid row shown for change (the change button enabled, the add
// button not), End in a line box stores the change over that line as the
// change button does, and the add button comes back. The first line has
// shut the voucher type and its typed number.
TEST_F(RemisionTest, FinGuardaElCambioDeLaLineaMostrada) {
  auto f = abrir();
  linea(*f, "P1", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  hl::clickCell(*f, "TABMOV", 1, 1);
  // The buttons as the change step leaves them for a row shown for change.
  hl::setup::enabled(f->pictureButton("CMDADD"), false);
  hl::setup::enabled(f->pictureButton("CMDMOD"), true);
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCantidad", "3");
  hl::focus(*f, "TxtBod");
  hl::type(*f, "TxtBod", "3");
  salir(*f, "TxtValUni");
  hl::keyUp(*f, 35);
  EXPECT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(f->grid("TABMOV").value(1, 5).toString(3), "3.000");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_cantidad = 3"), 1);
  EXPECT_TRUE(f->pictureButton("CMDADD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
}

// A picked row names its warehouse by the code alone, also one only
// another company's rows hold.
TEST_F(RemisionTest, LaBodegaDeLaFilaPorSuCodigo) {
  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes) VALUES "
      "(2, 7, 'Bodega ajena', 1, 1)");
  auto f = abrir();
  linea(*f, "P1", "1");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  hl::setup::cell(f->grid("TABMOV"), 1, 6, Decimal(7));  // a row of another company's warehouse
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblNomBod").caption(), "Bodega ajena");
}

// The note's menus stand on its menu bar, where a person opens them, with
// their keys: F7 searches the customer box's master as "Buscar en Maestros"
// does, and Archivo, Salir leaves an empty note.
TEST_F(RemisionTest, MenusEnLaBarraConSusTeclas) {
  auto f = abrir(false);
  EXPECT_EQ(teskal::testing::menusSinBarra(*f), std::vector<std::string>{});
  int veces = 0;
  h.standIn("SEEKFORM", "SEEKFORM", [&veces] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&veces] {
      ++veces;
      seekformSalida().tipo = "TER";
      seekformSalida().nit = 800100200;
      seekformSalida().nombre = "Obras del Norte";
    });
    return form;
  });
  hl::focus(*f, "TxtIDCliente");
  hl::press(*f, vk::kF7);
  EXPECT_EQ(veces, 1);
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 800100200);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << ultimo();
}

// Salir (Ctrl+X, from a text box too) and the close box leave the note at
// once, lines and all, asking nothing; the capture's work rows go with it.
TEST_F(RemisionTest, SalirConLineasCierraSinPreguntar) {
  auto lista = std::make_shared<Form>("FRMVEN");  // the list the capture opens from
  h.show(lista);
  for (bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "Salir" : "close box");
    auto f = abrir();
    linea(*f, "P1", "1");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2);
    h.messages.clear();
    if (menu) {
      hl::focus(*f, "TxtConcepto");
      hl::press(*f, 'X', shift::kCtrl);
    } else {
      hl::closeBox(*f);
    }
    EXPECT_FALSE(f->isOpen());
    EXPECT_TRUE(h.messages.empty()) << ultimo();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
  }
}

TEST_F(RemisionTest, TotalesIgualesALosDeLaFactura) {
  auto f = abrir();
  linea(*f, "NN", "3");  // VAT included: 3570 holds its VAT
  linea(*f, "P1", "1");  // VAT on top
  data::Recordset rem(root(), "CALL sp_total_rem(?)", {f->tmpId()});
  const Decimal sub = rem["subtotal"].decimal(), iva = rem["totaliva"].decimal(),
                total = rem["totalrem"].decimal();
  rem.close();
  Decimal base, ivaLineas;
  for (data::Recordset rs(root(), "CALL sp_totales_tmplinea(1, ?, 'F')", {f->tmpId()}); !rs.eof();
       rs.moveNext()) {
    base += rs["base_imp"].decimal();
    ivaLineas += rs["iva_val"].decimal();
  }
  EXPECT_EQ(sub.toString(2), base.round(2).toString(2));
  EXPECT_EQ(iva.toString(2), ivaLineas.round(2).toString(2));
  EXPECT_EQ(total.toString(2), (base.round(2) + ivaLineas.round(2)).toString(2));
  EXPECT_EQ(sub.toString(2), "4000.00");
  EXPECT_EQ(iva.toString(2), "760.00");
}

// Lines of saved notes moved in: in key order, each re-read from its note,
// without the stock check, carrying its source line; a vanished line fails
// at its first column and ends the move; a second call closed without saving
// adds nothing.
TEST_F(RemisionTest, Movidas) {
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_codiva, det_poriva, det_inciva, det_inv, det_lot, det_ser, det_comenta) VALUES "
      "(900120, 1, 'P1', 3, -5, 9, '01', 19, 0, 1, 0, 0, 'Lámina cortada'), "
      "(900097, 1, 'PL', 3, -3, 5, '01', 19, 0, 1, 1, 0, 'Pintura roja')");
  root().execute(
      "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni) VALUES (1, 900120, 1500), "
      "(1, 900097, 2100)");
  root().execute(
      "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) VALUES "
      "(1, 900097, 'L9', '2026-05-31', 3)");
  // No stock is left for P1: a moved line takes none.
  root().execute(
      "DELETE FROM movinv_det_2024 WHERE det_cod = 'P1' AND cab_id = 1 AND det_id <> 900120");
  auto f = abrir();
  std::string ruta;
  h.script("FRMPASAREM", [&](Form&) {
    const auto& lg = lkLegaliza().datos;
    EXPECT_EQ(lg.sub(1, 3), "001");
    EXPECT_EQ(lg.sub(5, 4), "2024");
    ruta = lg.sub(85, 256);
    escribirMovidas(ruta, {movida(900120, 25000), movida(900097, 12345), movida(999999, 10000)});
  });
  hl::click(*f, "CmdMueveRem");
  EXPECT_NE(ultimo().find("det_cod"), std::string::npos) << ultimo();
  data::Recordset rs(
      root(),
      "SELECT d.tmp_cod, d.tmp_cantidad, d.tmp_valoru, d.tmp_cosuni, d.tmp_id_ldet, "
      "d.tmp_comenta, IFNULL(l.tmp_lote, '') AS lote FROM tmp_detalle_inv d "
      "LEFT JOIN tmp_detalle_lot l ON l.tmp_id_det = d.tmp_id_det ORDER BY d.tmp_id_det");
  std::vector<std::string> vistos;
  for (; !rs.eof(); rs.moveNext())
    vistos.push_back(rs["tmp_cod"].str() + "|" + rs["tmp_cantidad"].decimal().toString(3) + "|" +
                     rs["tmp_valoru"].decimal().toString(2) + "|" +
                     rs["tmp_cosuni"].decimal().toString(2) + "|" +
                     std::to_string(rs["tmp_id_ldet"].int64()) + "|" + rs["tmp_comenta"].str() +
                     "|" + rs["lote"].str());
  EXPECT_EQ(vistos, (std::vector<std::string>{"PL|1.234|2100.00|5.00|900097|Pintura roja|L9",
                                              "P1|2.500|1500.00|9.00|900120|Lámina cortada|"}));
  // Closed without saving: the file was emptied before the call.
  hl::click(*f, "CmdMueveRem");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  // A typed line after the move is an ordinary one again: stock checked, no
  // source; the balance counts the 2.5 moved into this capture.
  linea(*f, "P1", "1");
  EXPECT_EQ(ultimo(), "Cantidad Insuficiente. Saldo actual = " + std::string(16, ' ') + "-7.50");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
}

// A failure while a saved line is read again ends the move, the lines entered
// before staying: a line gone is told under its first column with the whole
// error record (a fault found on this side); a table missing ends it in
// silence.
TEST_F(RemisionTest, UnaFallaAlLeerLaLineaMovidaTerminaElTraslado) {
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_inv, det_comenta) VALUES (900120, 1, 'P1', 3, -5, 9, 1, 'Lámina cortada')");
  const struct {
    const char* nombre;
    const char* antes;
    const char* despues;
    std::string mensaje;  // its beginning; blank: nothing told
  } casos[] = {
      {"a line gone", nullptr, nullptr,
       "Se generó error en el Método det_cod             -  Error No. 1"},
      {"a table missing", "RENAME TABLE movinv_lot_2024 TO movinv_lot_2024_fuera",
       "RENAME TABLE movinv_lot_2024_fuera TO movinv_lot_2024", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM tmp_cabeza");
    auto f = abrir();
    h.script("FRMPASAREM", [](Form&) {
      escribirMovidas(lkLegaliza().datos.sub(85, 256),
                      {movida(900120, 10000), movida(999998, 10000), movida(999999, 10000)});
    });
    if (c.antes) root().execute(c.antes);
    const auto vistos = h.messages.size();
    hl::click(*f, "CmdMueveRem");
    if (c.despues) root().execute(c.despues);
    if (c.mensaje.empty()) {
      EXPECT_EQ(h.messages.size(), vistos) << ultimo();
      EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    } else {
      ASSERT_EQ(h.messages.size(), vistos + 1);
      EXPECT_EQ(ultimo().rfind(c.mensaje, 0), 0u) << ultimo();
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
      // The first line entered; the second gone ends the move before the third.
      EXPECT_EQ(f->grid("TABMOV").rows(), 2);
    }
    f->close();
  }
}

// The copy items act by the current field's kind: on the customer the
// header's customer goes into TxtTipo and the kept value (none kept: 0) back;
// on the product they copy nothing.
TEST_F(RemisionTest, CopiasMenu) {
  auto f = abrir();
  hl::focus(*f, "TxtIDCliente");
  hl::menu(*f, "MnuCZ");
  EXPECT_EQ(f->text("TxtTipo").value(), Decimal(800100200));
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtTipo").value(), Decimal(0));
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "P1");
  for (const char* m : {"MnuCV", "MnuCZ"}) hl::menu(*f, m);
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
}

// The moving dialog itself: a saved note's line with two lot rows shows a row
// for each lot, each with the line's pending quantity; only the first row of
// the line with a quantity typed is handed back and entered, with that lot
// and the quantity, so the line's pending quantity cannot be taken twice. (A short name: it names
// the session's folder.)
TEST_F(RemisionTest, MovLotes) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado, cab_zon) VALUES (7, 1, 'RM', 'R-7', '2024-02-10', 800100200, 'Activo', 'Z1')");
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
      "det_cantidad_leg, det_cosuni, det_codiva, det_poriva, det_inciva, det_inv, det_lot, "
      "det_ser, det_comenta) VALUES "
      "(900097, 7, 'PL', 3, -3, 0, 5, '01', 19, 0, 1, 1, 0, 'Pintura roja')");
  root().execute("DELETE FROM movinv_lot_2024 WHERE det_id = 900097");
  root().execute(
      "INSERT INTO movinv_lot_2024 (lot_id, cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) "
      "VALUES (900, 7, 900097, 'L9', '2026-05-31', 2), (901, 7, 900097, 'L8', '2026-06-30', 1)");
  h.standIn("", "FRMPASAREM", [] { return std::make_unique<FRMPASAREM>(); });
  auto f = abrir();
  std::vector<std::string> filasDialogo;
  h.script("FRMPASAREM", [&](Form& d) {
    const auto elegir = [&](const char* lista, const std::string& prefijo) {
      const auto& c = d.combo(lista);
      for (int i = 0; i < c.listCount(); ++i)
        if (c.list(i).rfind(prefijo, 0) == 0) return hl::chooseIndex(d, lista, i);
      ADD_FAILURE() << lista << " sin " << prefijo;
    };
    elegir("CboCom", "RM");
    elegir("Cbonum", "R-7");
    const Grid& g = d.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      filasDialogo.push_back(g.textMatrix(r, 3) + "|" + g.value(r, 4).toString(3));
    ASSERT_TRUE(hl::editCell(d, "TABMOV", 1, 5, "3"));
    hl::click(d, "CMD-SALVAR");
  });
  hl::click(*f, "CmdMueveRem");
  EXPECT_EQ(filasDialogo, (std::vector<std::string>{"L9|3.000", "L8|3.000"}));
  data::Recordset rs(root(),
                     "SELECT d.tmp_cantidad, d.tmp_id_ldet, IFNULL(l.tmp_lote, '') AS lote FROM "
                     "tmp_detalle_inv d LEFT JOIN tmp_detalle_lot l ON l.tmp_id_det = "
                     "d.tmp_id_det ORDER BY d.tmp_id_det");
  std::vector<std::string> vistos;
  for (; !rs.eof(); rs.moveNext())
    vistos.push_back(rs["tmp_cantidad"].decimal().toString(3) + "|" +
                     std::to_string(rs["tmp_id_ldet"].int64()) + "|" + rs["lote"].str());
  EXPECT_EQ(vistos, (std::vector<std::string>{"3.000|900097|L9"}));
}

// A group of orders: its header taken and checked, its lines entered with
// their own product names as comments; a rejected warehouse ends the load.
TEST_F(RemisionTest, CargaDeGrupo) {
  auto f = abrir(false);
  auto grupo = [&](std::vector<REG_GRUREM_T> regs) {
    h.script("FRMFACSUMAREM", [this, regs](Form&) {
      auto& g = lkLegalizaGrurem().datos;
      EXPECT_EQ(g.sub(1, 5), "R2024");
      std::string t = g.str();
      t.replace(5, 16, "1100000800100200");  // its last 14 digits
      t.replace(21, 5, "01   ");
      t.replace(26, 5, "     ");
      t.replace(31, 16, "0000000000071000");
      t.replace(47, 10, "cb.cab_id=");
      g = t;
      escribirArchivo(g.sub(36432, 256), regs);
    });
    // The form keeps the button off; its grouping is reached only so.
    hl::setup::enabled(f->pictureButton("CMDSUMAREM"), true);
    hl::click(*f, "CMDSUMAREM");
  };
  grupo({registro(1, "P1", 20000, 3, 900, 150000), registro(2, "NN", 10000, 0, 0, 119000),
         registro(3, "P1", 10000, 9, 900, 150000), registro(4, "NN", 10000, 0, 0, 100)});
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  EXPECT_EQ(f->label("LblNomVen").caption(), "Vendedor");
  EXPECT_EQ(ultimo(), "** No Existe la Bodega o No está autorizado a su uso **");
  // The group's branch is in the zone box, the customer's zone not put over
  // it: the note's zone is "01", whose branch (none: no zone has that code)
  // is the note's.
  EXPECT_EQ(f->text("txtSuc").text(), "01   ");
  EXPECT_EQ(f->text("TxtProy").text(), "     ") << "the group's project as it comes";
  data::Recordset rs(root(),
                     "SELECT d.tmp_cod, d.tmp_valoru, d.tmp_comenta, c.tmp_zon, c.tmp_suc FROM "
                     "tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id "
                     "ORDER BY d.tmp_id_det");
  std::vector<std::string> vistos;
  for (; !rs.eof(); rs.moveNext())
    vistos.push_back(rs["tmp_cod"].str() + "|" + rs["tmp_valoru"].decimal().toString(2) + "|" +
                     rs["tmp_comenta"].str() + "|" + rs["tmp_zon"].str() + "|" +
                     rs["tmp_suc"].str());
  EXPECT_EQ(vistos, (std::vector<std::string>{"P1|1500.00|Lámina|01|", "NN|1190.00|Servicio|01|"}));
  // The field kind stays as the load's last check left it: F7 searches the
  // warehouses.
  std::string buscado;
  h.standIn("SEEKFORM", "SEEKFORM", [&] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&] { buscado = seekformEntrada().tipo.trimmed(); });
    return form;
  });
  hl::press(*f, vk::kF7);
  EXPECT_EQ(buscado, "BOD");
  // Under that kind the warehouse box is checked when left: a real one.
  hl::type(*f, "TxtBod", "3");
  // Closed without marking: the group's selection stays, so the header is
  // set from it again; nothing more is loaded.
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "71000");
  hl::focus(*f, "TxtConcepto");
  ASSERT_EQ(f->label("LblNomProvee").caption(), "Vendedor");
  h.script("FRMFACSUMAREM", [](Form&) {});
  hl::click(*f, "CMDSUMAREM");
  EXPECT_EQ(f->text("TxtIDCliente").text(), "800100200");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Obras del Norte");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  // A group without seller sets 0, which the customer's seller leaves alone.
  h.script("FRMFACSUMAREM", [](Form&) {
    auto& g = lkLegalizaGrurem().datos;
    std::string t = g.str();
    t.replace(5, 16, "0000000800100200");
    t.replace(31, 16, "0000000000000000");
    t.replace(47, 10, "cb.cab_id=");
    g = t;
  });
  hl::click(*f, "CMDSUMAREM");
  EXPECT_EQ(f->text("txtVen").text(), "0");
  EXPECT_EQ(f->text("TxtIDCliente").text(), "800100200");
}

TEST_F(RemisionTest, EmpresaQuorvantis) {
  struct Caso {
    const char* tipo;
    bool boton;
    std::string fecha;
  } casos[] = {{"Quorvantis", true, "20240229"}, {"Quorvantis2", false, "00000000"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    linkageEmpresa().tipo = c.tipo;
    lkQuorvantis().datos = std::string(194, '7') + "00000000";
    auto f = h.open<FRMREMISION>();
    EXPECT_EQ(f->pictureButton("CMDQUORVANTIS").visible(), c.boton);
    const std::string q = lkQuorvantis().datos.str();
    EXPECT_EQ(q.substr(0, 64), std::string(64, '0'));
    EXPECT_EQ(q.substr(64, 130), std::string(130, ' '));
    EXPECT_EQ(q.substr(194, 8), c.fecha);
    f->close();
  }
}

// The delivery data's blank fields come from the customer checked, the date
// (with the company) from the browser's; what the clerk left stays.
TEST_F(RemisionTest, BotonesYEntrega) {
  root().execute(
      "UPDATE mae_terceros SET TER_DIR = 'Calle 80 No. 20-10', TER_TEL = '6015550101' WHERE "
      "TER_NIT = 800100200");
  auto f = abrir();
  EXPECT_FALSE(f->pictureButton("CMDQUORVANTIS").visible());
  EXPECT_FALSE(f->pictureButton("CMDSUMAREM").enabled());
  h.script("FRMENTREGA", [](Form&) {
    auto& e = lkEntregarA();
    EXPECT_EQ(e.cliente.value(), 800100200u);
    EXPECT_EQ(e.empresa.trimmed(), "Obras del Norte");
    EXPECT_EQ(e.direccion.trimmed(), "Calle 80 No. 20-10");
    EXPECT_EQ(e.telefono.trimmed(), "6015550101");
    EXPECT_EQ(e.fecha.trimmed(), "2024/02/29");
    EXPECT_TRUE(e.contacto.isBlank());
    // The clerk empties the company, moves the date and gives another address.
    e.empresa = "";
    e.fecha = "2024/03/05";
    e.direccion = "Bodega 3";
  });
  hl::click(*f, "CMDENTA");
  h.script("FRMENTREGA", [](Form&) {
    auto& e = lkEntregarA();
    EXPECT_EQ(e.empresa.trimmed(), "Obras del Norte");
    EXPECT_EQ(e.fecha.trimmed(), "2024/02/29");
    EXPECT_EQ(e.direccion.trimmed(), "Bodega 3");
  });
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(h.count("FRMENTREGA"), 2);
}

}  // namespace
}  // namespace teskal::sales
