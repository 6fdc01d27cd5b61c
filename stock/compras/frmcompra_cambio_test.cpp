// The purchase capture's line change and removal, the header's master checks
// and the master search, on the real tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "stock/compras/frmcompra_lineas_fixture.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class CompraCambioTest : public CompraLineasTest {
 protected:
  std::function<Decimal()> subtotal_;
  std::vector<Decimal> vistos_;  // the voucher's subtotal as each message or dialog came
};

TEST_F(CompraCambioTest, ADoubleClickedLineIsChangedInPlaceAndTheVoucherFollows) {
  auto f = abrir();
  linea(*f, "P1", "2", "500");
  linea(*f, "P1", "1", "300");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->liquidacion().subtotal, Decimal(1300));

  hl::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(2));
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(500));
  EXPECT_EQ(f->label("LblNomArt").caption(), "Lámina");
  EXPECT_TRUE(f->pictureButton("CMDMOD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDADD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDRET").enabled());
  EXPECT_FALSE(f->grid("TABMOV").enabled());

  // A line box entered meanwhile blanks the row captions; the change still
  // lands on the row loaded.
  teclear(*f, "TxtCantidad", "4");
  teclear(*f, "TxtCosUni", "250.5");
  EXPECT_EQ(f->label("LblRowEdit").caption(), "");
  hl::click(*f, "CMDMOD");

  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").value(1, 5), Decimal(4));
  EXPECT_EQ(f->grid("TABMOV").value(1, 9), Decimal(1002));
  EXPECT_EQ(f->grid("TABMOV").value(2, 9), Decimal(300));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  EXPECT_EQ(contar("SELECT tmp_total FROM tmp_detalle_inv WHERE tmp_cantidad = 4"), 1002);
  const auto& l = f->liquidacion();
  EXPECT_EQ(l.subtotal, Decimal(1302));
  EXPECT_EQ(l.iva, Decimal(247));
  EXPECT_EQ(l.retRenta, Decimal(33));
  EXPECT_EQ(l.total,
            l.subtotal - l.descuento + l.iva - l.retRenta - l.retCree - l.retIva - l.retIca);
  EXPECT_EQ(f->text("TxtTOTAL").value(), l.total);
  EXPECT_TRUE(f->pictureButton("CMDADD").enabled());
  EXPECT_FALSE(f->pictureButton("CMDMOD").enabled());
  EXPECT_EQ(f->focused(), &f->control("TxtCod"));

  // End in a line box writes a change back as CMDMOD does. Leaving the
  // product box brought the master's cost back: it is typed again.
  hl::dblClickCell(*f, "TABMOV", 2, 1);
  teclear(*f, "TxtCantidad", "3");
  teclear(*f, "TxtCosUni", "300");
  hl::keyUp(*f, 35);
  EXPECT_EQ(f->grid("TABMOV").value(2, 9), Decimal(900));
  EXPECT_EQ(f->liquidacion().subtotal, Decimal(1902));
}

TEST_F(CompraCambioTest, RemovingALineAsksFirstAndNeedsAChosenRow) {
  auto f = abrir();
  linea(*f, "P1", "2", "500");
  linea(*f, "P1", "1", "300");

  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMDRET");  // the grid's current row is the last added
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Está seguro de eliminar el registro ?");
  EXPECT_EQ(h.messages.back().style, mb::kYesNo + mb::kQuestion);
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);

  // A row reached with the arrow keys after a click is the one shown chosen,
  // and the one removed: the clicked line stays.
  linea(*f, "P1", "1", "100");
  hl::clickCell(*f, "TABMOV", 2, 1);
  hl::press(*f, forms::vk::kDown);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").value(2, 9), Decimal(300));
  EXPECT_EQ(contar("SELECT SUM(tmp_total) FROM tmp_detalle_inv"), 1300);

  // The first line chosen, then a line box entered: the chosen line goes and
  // the voucher is that of the line left, to the cent.
  hl::clickCell(*f, "TABMOV", 1, 1);
  hl::focus(*f, "TxtCantidad");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(f->grid("TABMOV").value(1, 9), Decimal(300));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 0), "2") << "the line left keeps its number";
  EXPECT_EQ(contar("SELECT tmp_total FROM tmp_detalle_inv"), 300);
  EXPECT_EQ(f->liquidacion().subtotal, Decimal(300));
  EXPECT_EQ(f->liquidacion().iva, Decimal(57));
  // Changed, it keeps the number it shows.
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtCosUni", "300");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(f->grid("TABMOV").value(1, 9), Decimal(600));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 0), "2");

  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMDRET");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar una fila para eliminar");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Retiro de Productos");
}

// A change takes its line's entries out of the totals before its checks: a
// check or a dialog that stops it puts them back as they were, and the
// change confirmed afterwards takes them out once and adds the new ones once.
TEST_F(CompraCambioTest, AChangeWithdrawsItsLineFirstAndAStopPutsItBack) {
  auto f = abrir();
  const auto series = [this](bool acepta) {
    h.script("FRMSERIES", [this, acepta](Form&) {
      vistos_.push_back(subtotal_());
      if (!acepta) return;
      for (const char* serie : {"S-1", "S-2"})
        root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                       {lkSerie().seleccion.trimmed(), std::string(serie)});
      lkSerie().aceptado = "S";
    });
  };
  subtotal_ = [&f] { return f->liquidacion().subtotal; };
  linea(*f, "P1", "1", "300");
  series(true);
  linea(*f, "PS", "2", "500");
  ASSERT_EQ(subtotal_(), Decimal(1300));
  h.onMessage = [this](const hl::Message&) { vistos_.push_back(subtotal_()); };
  // The first line stopped by its quantity, then the second by its serials.
  struct Caso {
    int fila;
    const char *cantidad, *costo;
    bool dialogo;  // the serial dialog opens, and is left unaccepted
    Decimal sinLinea;
  } casos[] = {{1, "0", "300", false, Decimal(1000)}, {2, "2", "500", true, Decimal(600)}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fila);
    const Decimal subtotal = subtotal_();
    const std::string total = f->text("TxtTOTAL").text();
    hl::dblClickCell(*f, "TABMOV", c.fila, 1);
    teclear(*f, "TxtCantidad", c.cantidad);
    if (c.dialogo) series(false);
    vistos_.clear();
    hl::click(*f, "CMDMOD");
    // The check's message, or the dialog and its message, saw the voucher
    // without the line; it is back once the change stopped.
    ASSERT_EQ(vistos_.size(), c.dialogo ? 2u : 1u);
    for (const Decimal& visto : vistos_) EXPECT_EQ(visto, c.sinLinea);
    EXPECT_EQ(subtotal_(), subtotal);
    EXPECT_EQ(f->text("TxtTOTAL").text(), total);
    // Confirmed next, the line goes out once and comes in again once: two of
    // 300 and two of 500.
    if (c.dialogo) series(true);
    teclear(*f, "TxtCantidad", "2");
    teclear(*f, "TxtCosUni", c.costo);
    hl::click(*f, "CMDMOD");
    EXPECT_EQ(subtotal_(), Decimal(1600));
    EXPECT_TRUE(f->pictureButton("CMDADD").enabled());
  }
  EXPECT_EQ(contar("SELECT SUM(tmp_total) FROM tmp_detalle_inv"), 1600);
}

// Ctrl+V in the project box brings back the project of the last line added.
// In the supplier, branch and centre boxes it copies nothing, nor does Ctrl+Z
// in the supplier's: the product's stock, serial and lot marks stay as its
// check set them, and the line goes in with them.
TEST_F(CompraCambioTest, CopyPreviousBringsTheProjectBackAndLeavesTheProductsMarks) {
  auto f = abrir();
  linea(*f, "P1", "1", "300");
  teclear(*f, "TxtCod", "PS");
  const struct {
    const char* item;
    int tecla;
    const char* caja;
  } casos[] = {{"MnuCV", 'V', "TxtIDProvee"},
               {"MnuCZ", 'Z', "TxtIDProvee"},
               {"MnuCV", 'V', "txtSuc"},
               {"MnuCV", 'V', "txtCen"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.item) + " " + c.caja);
    hl::focus(*f, c.caja);
    const std::string antes = f->text(c.caja).text();
    hl::press(*f, c.tecla, shift::kCtrl);
    EXPECT_EQ(f->text(c.caja).text(), antes);
    EXPECT_EQ(f->text("TxtTipo").text(), "1");
    EXPECT_EQ(f->text("TxtSerie").text(), "1");
    EXPECT_EQ(f->text("TxtLote").text(), "0");
  }
  hl::focus(*f, "TxtProy");
  hl::type(*f, "TxtProy", "OTRO");
  hl::menu(*f, "MnuCV");
  EXPECT_EQ(f->text("TxtProy").text(), "PR1");
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
}

TEST_F(CompraCambioTest, BranchCentreAndProjectAreCheckedAndWrittenToTheHeader) {
  linkageDefaultInv().sucursal = "01";
  linkageDefaultInv().codigo = "C1";
  auto f = abrir();
  linea(*f, "P1", "1", "100");
  struct Caso {
    const char *caja, *etiqueta, *malo, *mensaje, *bueno, *nombre, *columna;
  } casos[] = {
      {"txtSuc", "LblNomSuc", "99", "** No Existe la Sucursal **", "01", "Centro", "tmp_suc"},
      {"txtCen", "LblNomCen", "X9", "** No Existe el Centro de Costos **", "C1", "Ventas",
       "tmp_cen"},
      {"TxtProy", "LblNomProy", "NO", "** No Existe el Proyecto **", "PR1", "Obra", "tmp_proy"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    hl::focus(*f, c.caja);
    if (std::string(c.caja) != "TxtProy") {  // blank branch and centre take the user's defaults
      EXPECT_EQ(f->text(c.caja).text(), c.bueno);
    }
    hl::type(*f, c.caja, c.malo);
    const auto antes = h.messages.size();
    const bool conEnter = std::string(c.caja) != "TxtProy";  // the project: on leaving only
    if (!conEnter) {
      hl::press(*f, vk::kReturn);
      EXPECT_EQ(h.messages.size(), antes);
    }
    EXPECT_FALSE(input::focus(f->control("TxtConcepto")));
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
    EXPECT_EQ(f->focused(), &f->control(c.caja));
    hl::type(*f, c.caja, c.bueno);
    if (conEnter) {
      hl::press(*f, vk::kReturn);
      EXPECT_EQ(f->label(c.etiqueta).caption(), c.nombre);
    }
    hl::focus(*f, "TxtConcepto");
    EXPECT_EQ(f->label(c.etiqueta).caption(), c.nombre);
    EXPECT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(texto(std::string("SELECT ") + c.columna + " FROM tmp_cabeza"), c.bueno);
  }
}

// A blank branch, centre or project goes to its master like any other code:
// refused with the master's message while no such row exists, the name shown
// before kept; shown once the master holds a blank code.
TEST_F(CompraCambioTest, ABlankBranchCentreOrProjectIsAskedOfItsMaster) {
  linkageDefaultInv().sucursal = "";
  linkageDefaultInv().codigo = "";
  auto f = abrir();
  struct Caso {
    const char *caja, *etiqueta, *nombre, *mensaje, *tabla;
  } casos[] = {
      {"txtSuc", "LblNomSuc", "Centro", "** No Existe la Sucursal **", "mae_sucursales"},
      {"txtCen", "LblNomCen", "Ventas", "** No Existe el Centro de Costos **", "mae_centros"},
      {"TxtProy", "LblNomProy", "Obra", "** No Existe el Proyecto **", "mae_proyectos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    EXPECT_EQ(f->label(c.etiqueta).caption(), c.nombre);
    teclear(*f, c.caja, "  ");
    const auto antes = h.messages.size();
    EXPECT_FALSE(input::focus(f->control("TxtConcepto")));
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
    EXPECT_EQ(f->focused(), &f->control(c.caja));
    EXPECT_EQ(f->label(c.etiqueta).caption(), c.nombre);
    root().execute(std::string("INSERT INTO ") + c.tabla +
                   " (empresa, cod, nombre) VALUES (1, '', 'Ninguno')");
    if (std::string(c.caja) != "TxtProy") {
      hl::press(*f, vk::kReturn);
      EXPECT_EQ(f->label(c.etiqueta).caption(), "Ninguno");
    } else {
      // The project is checked on leaving only; leaving with the refused text
      // again moves on unasked, a text typed anew asks again.
      hl::type(*f, c.caja, " ");
    }
    EXPECT_TRUE(input::focus(f->control("TxtConcepto")));
    EXPECT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(f->label(c.etiqueta).caption(), "Ninguno");
  }
}

// Entering a box clears the row picked for change and marks the box for the
// search (F7), or leaves the mark as it was (year and month); a box of no
// master kind makes the search do nothing. A search closed without a choice
// gives the box of its kind the blank and zero result.
TEST_F(CompraCambioTest, EachBoxEnteredMarksWhatF7Searches) {
  linkageDefaultInv().bodega = "0003";
  auto f = abrir();
  std::vector<std::string> tipos;
  h.standIn("SEEKFORM", "SEEKFORM", [&tipos] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&tipos] { tipos.push_back(seekformEntrada().tipo.trimmed()); });
    return form;
  });
  struct Caso {
    const char *caja, *busca;  // "": no search
    const char* queda;         // the box after it; nullptr: as it was
  } casos[] = {
      {"TxtIDProvee", "TER", "0"}, {"TXTANO", "TER", nullptr}, {"TXTMES", "TER", nullptr},
      {"TxtNum", "", nullptr},     {"TXTANO", "", nullptr},    {"TXTDIA", "", nullptr},
      {"txtSuc", "SUC", ""},       {"txtCen", "CEN", ""},      {"TxtProy", "PROY", ""},
      {"TxtCod", "ART", ""},       {"TxtBod", "BOD", "0000"},  {"TxtCantidad", "BOD", nullptr},
      {"CboCom", "", nullptr}};
  const auto contenido = [&f](const char* caja) {
    auto* t = dynamic_cast<TextBox*>(&f->control(caja));
    return t ? t->text() : f->combo(caja).text();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    f->label("LblRow").setCaption("2");
    hl::focus(*f, c.caja);
    EXPECT_EQ(f->label("LblRow").caption(), "");
    const std::string antes = contenido(c.caja);
    const auto busquedas = tipos.size();
    hl::press(*f, vk::kF7);
    if (*c.busca) {
      ASSERT_EQ(tipos.size(), busquedas + 1);
      EXPECT_EQ(tipos.back(), c.busca);
    } else {
      EXPECT_EQ(tipos.size(), busquedas);
    }
    EXPECT_EQ(contenido(c.caja), c.queda ? c.queda : antes);
    // What the box held, typed back, lets its check pass as it is left.
    if (c.queda) hl::type(*f, c.caja, antes);
  }
  // The search gets the kind and the year only, not the product typed.
  seekformEntradaOd().producto = "";
  hl::type(*f, "TxtCod", "P1");
  hl::press(*f, vk::kF7);
  EXPECT_TRUE(seekformEntradaOd().producto.isBlank());
  EXPECT_TRUE(h.messages.empty()) << h.messages.back().text;
}

// The warehouse box entered at 0 takes the user's default; another stays.
TEST_F(CompraCambioTest, TheWarehouseBoxStartsAtTheUsersDefault) {
  linkageDefaultInv().bodega = "0003";
  auto f = abrir();
  struct Caso {
    const char* tiene;
    int queda;
  } casos[] = {{"", 3}, {"0", 3}, {"7", 7}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tiene);
    hl::focus(*f, "TxtCod");
    hl::setup::text(f->text("TxtBod"), c.tiene);  // as the previous line left it
    hl::focus(*f, "TxtBod");
    EXPECT_EQ(f->text("TxtBod").value(), Decimal(c.queda));
  }
}

TEST_F(CompraCambioTest, F7SearchesTheMasterOfTheBoxLastEntered) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) "
      "VALUES (900300400, 'Elegido', 1, 'C')");
  auto f = abrir();
  int veces = 0;
  h.standIn("SEEKFORM", "SEEKFORM", [&veces] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&veces] {
      ++veces;
      auto& s = seekformSalida();
      s.tipo = seekformEntrada().tipo;
      s.nit = 900300400;
      s.bodega = 3;
      s.codigo = "PR1";
      s.nombre = "Elegido";
    });
    return form;
  });
  struct Caso {
    const char *caja, *tipo, *valor, *etiqueta;
  } casos[] = {{"TxtIDProvee", "TER", "900300400", "LblNomProvee"},
               {"TxtBod", "BOD", "0003", "LblNomBod"},
               {"TxtProy", "PROY", "PR1", "LblNomProy"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    hl::focus(*f, c.caja);
    hl::menu(*f, "MnuBuscar");
    EXPECT_EQ(seekformEntrada().tipo.trimmed(), c.tipo);
    EXPECT_EQ(seekformEntrada().ano.str(), std::to_string(anio_));
    EXPECT_EQ(f->text(c.caja).text(), c.valor);
    EXPECT_EQ(f->label(c.etiqueta).caption(), "Elegido");
  }
  // A box of no master kind, entered after the project: F7 still searches projects.
  hl::focus(*f, "TxtConcepto");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(veces, 4);
  hl::focus(*f, "CboCom");
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(veces, 4);
}

TEST_F(CompraCambioTest, TheDiscountBoxesFollowEachOther) {
  auto f = abrir();
  struct Caso {
    const char *valor, *porDesc, *valDesc, *caja, *esperado;
  } casos[] = {
      {"1000", "", "125", "TxtValDesc", "12.5"}, {"3", "", "1", "TxtValDesc", "33.333"},
      {"0", "7", "5", "TxtValDesc", "7"},        {"1999", "1", "", "TxtPorDesc", "19"},
      {"1000", "2.5", "", "TxtPorDesc", "25"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " " + c.caja);
    hl::type(*f, "TxtValor", c.valor);
    hl::type(*f, "TxtPorDesc", c.porDesc);
    hl::type(*f, "TxtValDesc", c.valDesc);
    hl::focus(*f, c.caja);
    hl::press(*f, vk::kReturn);
    const char* otra = std::string(c.caja) == "TxtValDesc" ? "TxtPorDesc" : "TxtValDesc";
    EXPECT_EQ(f->text(otra).value(), Decimal::fromString(c.esperado));
  }
}

}  // namespace
}  // namespace teskal::stock
