// The issue capture's header: the voucher-type list by user and grants, each
// destination kind's layout, the day check, the line values, the totals of a
// consignment delivery, and closing removing the capture.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "stock/captura_inventario.h"
#include "stock/salidas/frmsalida_fixture.h"
#include "tests/support/titulos_visibles.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

std::vector<std::string> lista(FRMSALIDA& f) {
  std::vector<std::string> tipos;
  auto& cbo = f.combo("CboCom");
  for (int i = 0; i < cbo.listCount(); ++i)
    tipos.push_back(FRMSALIDA::leerItem(cbo.list(i)).codigo);
  return tipos;
}

// An administrator sees every issue type of the company, by name; an
// ordinary user, on his own session, only those granted to him.
TEST_F(SalidaTest, TypeListFollowsKindAndGrants) {
  struct Caso {
    const char* tipo;
    std::vector<std::string> grants;
    std::vector<std::string> esperado;
  } casos[] = {{"A", {}, {"CO", "SA", "TR"}},
               {"U", {}, {}},
               {"U", {"TR", "CM"}, {"TR"}},
               {"U", {"SA", "CO"}, {"CO", "SA"}}};
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + std::to_string(n));
    if (std::string(c.tipo) == "A") {
      auto f = h.open<FRMSALIDA>();
      EXPECT_EQ(lista(*f), c.esperado);
      // Shown as laid out: code, "|", name, then the numbering flag at 70,
      // the destination kind at 72 and the four flags at 81-84.
      const auto pad = [](std::string t) {
        t.resize(68, ' ');
        return t;
      };
      EXPECT_EQ(
          f->combo("CboCom").items(),
          (std::vector<std::string>{pad("CO    | Consumo interno") + " 1 na       0000",
                                    pad("SA    | Salida a tercero") + " 0 Nit      1001",
                                    pad("TR    | Traslado entre bodegas") + " 1 Bodega   0110"}));
      hl::closeBox(*f);
      continue;
    }
    const std::string id = uniqueId("sal" + std::to_string(++n));
    signIn(id, "U");
    for (const auto& g : c.grants) grant(id, "com", g, "", g);
    auto f = h.open<FRMSALIDA>();
    EXPECT_EQ(lista(*f), c.esperado);
    hl::closeBox(*f);
  }
  // The item carries the type's attributes where the choice reads them.
  const auto d = FRMSALIDA::leerItem(
      FRMSALIDA::itemTipo("TRASLADO", std::string(70, 'x'), '1', "Bodega", 10, 1, 21, '0'));
  EXPECT_EQ(d.codigo, "TRASL");
  EXPECT_EQ(d.controla, '1');
  EXPECT_EQ(d.destino, "Bodega");
  EXPECT_FALSE(d.suc);
  EXPECT_TRUE(d.cen);
  EXPECT_TRUE(d.proy);
  EXPECT_FALSE(d.contable);
}

// Before a type is chosen the form acts on the last type listed: leaving the
// list without a choice is refused once, and the box reached on the next try
// is the destination of the administrator's last type, a transfer, so its
// search is a sending warehouse's.
TEST_F(SalidaTest, BeforeATypeIsChosenTheLastListedActs) {
  bool elige = false;
  buscadorQueElige(h, elige, [](SEEKFORM_LINKAGE_SALIDA_T&) {});
  auto f = h.open<FRMSALIDA>();
  ASSERT_EQ(lista(*f).back(), "TR");
  EXPECT_EQ(f->combo("CboCom").listIndex(), -1);
  EXPECT_EQ(f->focused(), &f->control("CboCom"));
  const auto antes = h.messages.size();
  EXPECT_FALSE(input::focus(f->control("TxtIDProvee")));
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un Comprobante de la lista");
  hl::focus(*f, "TxtIDProvee");
  hl::press(*f, vk::kF7);
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "BD1");
}

TEST_F(SalidaTest, EachDestinationKindSetsUpTheHeader) {
  struct Caso {
    const char* tipo;
    bool destino;
    const char* caption;
    const char* pista;
    bool numero, suc, cen, contable;
  } casos[] = {
      {"SA", true, "ID Tercero", "Identificación del proveedor. Presione <F7> para buscar.", true,
       true, false, true},
      {"TR", true, "ID Bodega", "Identificación de la Bodega que envía. Presione <F7> para buscar.",
       false, false, true, false},
      {"CO", false, "ID Bodega", "", false, false, false, false},
  };
  auto f = h.open<FRMSALIDA>();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    auto& cbo = f->combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(c.tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    for (const char* n : {"LBL-IDPROVEE", "TxtIDProvee", "LblNomProvee"})
      EXPECT_EQ(f->control(n).visible(), c.destino) << n;
    // "na" leaves the caption as the type before it set it.
    EXPECT_EQ(f->label("LBL-IDPROVEE").caption(), c.caption);
    if (*c.pista) {
      EXPECT_EQ(f->text("TxtIDProvee").toolTip(), c.pista);
    }
    EXPECT_EQ(f->text("TxtNum").enabled(), c.numero);
    EXPECT_EQ(f->check("ChkNumAuto").value(), c.numero ? 0 : 1);
    EXPECT_EQ(f->text("txtSuc").enabled(), c.suc);
    EXPECT_EQ(f->text("txtCen").enabled(), c.cen);
    // An enabled box is drawn opaque, a disabled one transparent.
    for (const char* n : {"TxtNum", "txtSuc", "txtCen"})
      EXPECT_EQ(f->text(n).transparent(), !f->text(n).enabled()) << n;
    EXPECT_EQ(f->combo("CboPuc").visible(), c.contable);
  }
  // "Numera Autom." is an ordinary check box: a click clears it and changes
  // nothing else, the numbering being the type's.
  hl::click(*f, "ChkNumAuto");
  EXPECT_EQ(f->check("ChkNumAuto").value(), 0);
  EXPECT_FALSE(f->text("TxtNum").enabled());
  // The save button is captioned as well as tipped; the list of removed
  // lines takes eleven-digit entries.
  EXPECT_EQ(f->pictureButton("CMD-SALVAR").caption(), "Actualizar Tablas");
  EXPECT_EQ(f->pictureButton("CMD-SALVAR").toolTip(), "Actualizar Tablas");
  EXPECT_EQ(f->list("LstBorrar").format(), "9(11)");
}

// Gregorian leap years; a month outside 1 to 12 is refused; a desk date of
// day 00 opens the day box at 1; the typed date is kept even when refused.
TEST_F(SalidaTest, DayCheckUsesTheGregorianCalendar) {
  struct Caso {
    long long desde;
    int mes, dia;
    bool vale;
  } casos[] = {{20240200, 2, 29, true},  {21000200, 2, 29, true}, {20000200, 2, 29, true},
               {20250400, 4, 31, false}, {20250600, 6, 0, false}, {20251300, 13, 1, false},
               {20251200, 12, 31, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.desde) + " " + std::to_string(c.dia));
    linkageFrmmovcap().fecha = c.desde;
    auto f = abrir("CO");
    EXPECT_EQ(f->text("TXTDIA").value(), Decimal(1));
    EXPECT_FALSE(f->text("TXTDIA").readOnly());
    EXPECT_FALSE(f->text("TXTDIA").transparent());
    const auto antes = h.messages.size();
    teclear(*f, "TXTDIA", std::to_string(c.dia));
    EXPECT_EQ(input::focus(f->control("TxtConcepto")), c.vale);
    EXPECT_EQ(h.messages.size(), antes + (c.vale ? 0 : 1));
    if (!c.vale) {
      EXPECT_EQ(h.messages.back().text, "Día fuera del rango permitido");
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campos Registro");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
    }
    // The date as typed is the form's whether the day passes or not.
    std::string fecha = "20240101";
    EXPECT_EQ(fechaDigitada(*f, fecha), c.vale);
    EXPECT_EQ(fecha, std::to_string(c.desde / 100 * 100 + c.dia));
    hl::closeBox(*f);
  }
  // A desk date with its day locks the day box: transparent, out of the tab
  // order, in the year's text colour.
  linkageFrmmovcap().fecha = 20250610;
  auto f = abrir("CO");
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  EXPECT_FALSE(f->text("TXTDIA").tabStop());
  EXPECT_EQ(f->text("TXTDIA").value(), Decimal(10));
  for (const char* caja : {"TXTANO", "TXTMES", "TXTDIA"})
    EXPECT_TRUE(f->text(caja).transparent()) << caja;
  EXPECT_EQ(f->text("TXTDIA").foreColor(), f->text("TXTANO").foreColor());
}

// Whole units by a half added and the fraction cut toward zero: the cost
// value keeps the quantity's sign and a negative line takes the half as well
// (-2 x 1.30 is -2, -1 x 2.50 is -2); the sale value is unsigned; further
// decimals are dropped before the product.
TEST_F(SalidaTest, LineValuesRoundHalvesAndKeepTheQuantitySign) {
  struct Caso {
    const char *cantidad, *costo, *venta;
    const char *valor, *total;
  } casos[] = {{"0.5", "1.00", "0", "1", "0"},   {"1", "2.49", "0", "2", "0"},
               {"3", "0.50", "0", "2", "0"},     {"-2", "1.30", "1.30", "-2", "3"},
               {"-2", "13.00", "0", "-25", "0"}, {"-1", "2.50", "0", "-2", "0"},
               {"1.2345", "10", "0", "12", "0"}, {"1", "10.009", "0", "10", "0"},
               {"2", "-1.30", "-2.25", "3", "5"}};
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + " x " + c.costo);
    hl::type(*f, "TxtCantidad", c.cantidad);
    hl::type(*f, "TxtCosUni", c.costo);
    // Hidden on an issue: the sale value a delivery's line would hold.
    hl::setup::text(f->text("TxtValUni"), c.venta);
    f->TOTALIZAR_PRODUCTO();
    EXPECT_EQ(f->text("TxtValor").value(), Decimal::fromString(c.valor));
    EXPECT_EQ(f->text("TxtTotalVen").value(), Decimal::fromString(c.total));
  }
  // A line value past 12 integer digits is a line as any other, kept whole.
  h.messages.clear();
  linea(*f, "P1", "999999999", "99999", "4");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_total = 99998999900001"), 1);
}

// The grid shows the line as a person reads it, its work line last; the
// sale values and VAT rate of a delivery are kept out of sight.
TEST_F(SalidaTest, TheGridShowsTheLineAndKeepsItsWorkValuesOutOfSight) {
  auto f = abrir();
  linea(*f, "P1", "2", "", "3");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(teskal::testing::titulosVisibles(g),
            (std::vector<std::string>{"Fila", "Código Producto", "I", "S", "L", "Bdga", "Cantidad",
                                      "Costo Unitario", "Total Artículo", "Concepto o Comentarios",
                                      "iddettmp"}));
  EXPECT_EQ(g.value(1, 10).toInt64(), contar("SELECT MAX(tmp_id_det) FROM tmp_detalle_inv"));
  // The row labels' picture, and the control that starts the report program.
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"})
    EXPECT_EQ(f->label(n).picture(), "ZZZZZZZZZZZ9") << n;
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_UNICODETEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // The warehouse column is right-aligned, as stored, with no format; the
  // line's boxes stand under the grid's titles with no captions of their own,
  // the stock balance through its picture.
  EXPECT_EQ(g.colFormat(5), "");
  EXPECT_EQ(g.textMatrix(1, 5), "3");
  EXPECT_EQ(g.colAlignment(5), Align::Right);
  for (const char* n : {"LBL-COD", "LBL-BOD", "LBL-CANT", "LBL-COSUNI", "LBL-VALOR", "LBL-CONC"})
    EXPECT_FALSE(f->has(n)) << n;
  EXPECT_EQ(f->label("LblSalArt").picture(), "ZZZZZZZZ9.99");
  EXPECT_EQ(f->label("LblSalArt").caption(), "       10.00");
}

// A transfer from a consignment warehouse is a delivery to a customer: the
// grid shows sale values, hides the costs and the VAT rate, and the totals
// add the VAT at a rate of two decimals.
TEST_F(SalidaTest, ConsignmentDeliveryTotalsSaleValuesWithTheirVat) {
  root().execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (1, '01', 'General', 19), "
      "(1, '02', 'Especial', 16.5)");
  root().execute("UPDATE mae_productos SET art_iva = '02' WHERE art_codigo = 'P2'");
  auto f = abrir("TR");
  teclear(*f, "txtCen", "C1");
  teclear(*f, "TxtProy", "PR1");
  teclear(*f, "TxtIDProvee", "7");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Consignación");
  EXPECT_EQ(f->label("LblTotal").caption(), "Total Remisión a Cliente");
  EXPECT_TRUE(f->text("TxtValUni").visible());
  EXPECT_FALSE(f->text("TxtCosUni").visible());
  EXPECT_EQ(f->grid("TABMOV").textMatrix(0, 7), "Valor Unitario");

  // The warehouse check proposes the stock's unit cost, 9.
  linea(*f, "P1", "3", "33.33", "7");  // 99.99 sold, 100 whole, at 19 %
  linea(*f, "P2", "1", "100", "7");    // 100 sold at 16.50 %: 16.00 of VAT
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.value(1, 7), Decimal::fromString("33.33"));
  EXPECT_EQ(g.value(1, 8), Decimal(100));
  EXPECT_EQ(g.value(1, 11), Decimal(9));
  EXPECT_EQ(g.value(1, 12), Decimal(27));
  EXPECT_EQ(g.value(1, 13), Decimal(19));
  EXPECT_EQ(f->text("TxtSubTot").value(), Decimal(200));
  EXPECT_EQ(f->text("TxtTotIva").value(), Decimal(35));
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(235));
  // The preview carries the costs, not the sale values.
  EXPECT_EQ(f->grid("VsFlexContab").value(1, 5), Decimal(36));

  // Back to an ordinary warehouse: the cost layout, and the next line's
  // hidden columns stay empty.
  teclear(*f, "TxtIDProvee", "4");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblTotal").caption(), "Total Costo Salida");
  EXPECT_TRUE(f->text("TxtCosUni").visible());
  EXPECT_EQ(f->check("chkcombod").value(), 1);
  linea(*f, "P1", "1", "10", "3");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(3, 12), "");
}

TEST_F(SalidaTest, ClosingRemovesTheCaptureWithItsLines) {
  series(true, 2);
  auto f = abrir();
  linea(*f, "PS", "2");
  linea(*f, "P1", "1");
  ASSERT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  // Another capture's rows stay.
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (1, 'cpr', 'luis', 'CM', '2025-06-10')");
  h.answers.push_back(mb::kYes);  // the lines are discarded
  hl::menu(*f, "MNU-SALIR");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'sal'"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 0);
}

// F7 (Buscar en Maestros) fills the box last entered with the pick (a sending warehouse as its
// number); a search closed without a pick changes nothing. The delivery
// data start from the voucher's destination and date; the keep-alive runs
// on the form's connection and leaves it open.
TEST_F(SalidaTest, SearchDeliveryDataAndKeepAlive) {
  bool elige = true;
  buscadorQueElige(h, elige, [](SEEKFORM_LINKAGE_SALIDA_T& s) {
    s.bodega = 7;
    s.codigo = "C1";
    s.nombre = "Elegido";
  });
  auto f = abrir("TR");
  // The Edición items with their keys; F7 searches.
  const struct {
    const char* item;
    int tecla, mayus;
  } teclas[] = {{"MnuBuscar", vk::kF7, 0},
                {"MnuCV", 'V', shift::kCtrl},
                {"MnuCZ", 'Z', shift::kCtrl},
                {"MnuVence", 'D', shift::kCtrl},
                {"MnuSaldo", vk::kF10, 0}};
  for (const auto& t : teclas) {
    SCOPED_TRACE(t.item);
    EXPECT_EQ(f->menu(t.item).shortcutKey(), t.tecla);
    EXPECT_EQ(f->menu(t.item).shortcutShift(), t.mayus);
  }
  hl::focus(*f, "TxtIDProvee");
  hl::press(*f, vk::kF7);
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "BD1");
  EXPECT_EQ(seekformEntrada().ano.str(), "2025");
  EXPECT_EQ(f->text("TxtIDProvee").text(), "7");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Elegido");
  elige = false;
  hl::focus(*f, "txtCen");
  f->label("LblNomCen").setCaption("Ventas");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "CEN");
  EXPECT_EQ(f->label("LblNomCen").caption(), "Ventas");
  hl::type(*f, "txtCen", "C1");

  // The consignment warehouse, checked when its box was left, shows the
  // delivery button: a picture with its tool tip, no caption. The unit label
  // stands blank in the product's details.
  ASSERT_TRUE(f->control("CMDENTA").visible());
  EXPECT_EQ(f->pictureButton("CMDENTA").caption(), "");
  EXPECT_EQ(f->label("LblUniArt").caption(), "");
  h.standIn("", "FRMENTREGA");
  h.script("FRMENTREGA", [](Form&) { EXPECT_EQ(lkEntregarA().cliente.value(), 7); });
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(h.pendingScripts(), 0);

  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(f->isOpen());
}

// The issue's own delivery dialog: the record in its seven boxes, the
// voucher's date offered as its eight digits until a company or branch is
// stored, the third party's branches by name filling five boxes; its button
// writes the boxes back, closing it otherwise leaves the record as it was.
TEST_F(SalidaTest, TheDeliveryDialogKeepsWhatItsButtonWrites) {
  root().execute(
      "INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom, tsuc_contacto, tsuc_dir, tsuc_tel, "
      "tsuc_ciu) VALUES (7, 'Sede Sur', 'Luis', 'Cra 1 # 2-3', '6025550001', 'Cali'), "
      "(7, 'Sede Norte', 'Ana', 'Cll 80 # 20-10', '6015550101', 'Bogotá'), "
      "(8, 'Ajena', 'Otro', 'Cll 1', '1', 'Pasto')");
  // Opened from its library, as the desk opens it: the dialog is that
  // library's own.
  auto r = h.open("FRMSALIDA", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form* f = r.form.get();
  auto& cbo = f->combo("CboCom");
  for (int i = 0; i < cbo.listCount(); ++i)
    if (cbo.list(i).rfind("TR", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
  teclear(*f, "txtCen", "C1");
  teclear(*f, "TxtProy", "PR1");
  teclear(*f, "TxtIDProvee", "7");
  hl::focus(*f, "TxtConcepto");
  ASSERT_TRUE(f->control("CMDENTA").visible());
  h.script("FRMENTREGA", [](Form& d) {
    EXPECT_EQ(d.caption(), "Datos para la entrega de productos");
    EXPECT_EQ(d.text("TxtEntEmp").text(), "");
    EXPECT_EQ(d.text("TxtEntFec").text(), "20250610");
    ASSERT_EQ(d.combo("CboSuc").listCount(), 2);
    EXPECT_EQ(d.combo("CboSuc").list(0), "Sede Norte");
    hl::chooseIndex(d, "CboSuc", 0);
    EXPECT_EQ(d.text("TxtEntNom").text(), "Ana");
    EXPECT_EQ(d.text("TxtEntCiu").text(), "Bogotá");
    hl::type(d, "TxtEntFec", "2025/06/12");
    hl::type(d, "TxtEntCom", "Dejar en portería");
    hl::click(d, "CMD-SALVAR");
    EXPECT_FALSE(d.isOpen());
  });
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(h.pendingScripts(), 0);
  const auto& e = lkEntregarA();
  EXPECT_EQ(e.cliente.value(), 7);
  EXPECT_EQ(e.empresa.trimmed(), "Sede Norte");
  EXPECT_EQ(e.contacto.trimmed(), "Ana");
  EXPECT_EQ(e.direccion.trimmed(), "Cll 80 # 20-10");
  EXPECT_EQ(e.telefono.trimmed(), "6015550101");
  EXPECT_EQ(e.ciudad.trimmed(), "Bogotá");
  EXPECT_EQ(e.fecha.str(), "2025/06/12");
  EXPECT_EQ(e.comentarios.trimmed(), "Dejar en portería");
  // Again: the record as stored, its date no longer preset; left by the
  // window's close, nothing changes.
  h.script("FRMENTREGA", [](Form& d) {
    EXPECT_EQ(d.text("TxtEntEmp").text(), "Sede Norte");
    EXPECT_EQ(d.text("TxtEntFec").text(), "2025/06/12");
    hl::type(d, "TxtEntEmp", "Otra");
  });
  hl::click(*f, "CMDENTA");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(e.empresa.trimmed(), "Sede Norte");
}

}  // namespace
}  // namespace teskal::stock
