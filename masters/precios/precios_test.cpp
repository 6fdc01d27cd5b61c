// The two price tools and their information window from an ordinary user's
// session: the margin rule on a table of cases, and the workbook update with
// its mapping, titles, stops, lists and rollback.
#include <gtest/gtest.h>

#include <fstream>

#include "masters/productos/frmmaepro_fixture.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/os/os_test_support.h"
#include "tests/support/libro_xlsx.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;
using teskal::testing::FilasLibro;

// Products go straight into the database as root, the tools run through the headless host h, and
// the outcome is checked in the tables as well as on the forms.
class PreciosTest : public testing::ProductosTest {
 protected:
  // The base set-up comes first; then both tables are emptied, because the workbook test compares
  // their whole contents, without a filter by product.
  void SetUp() override {
    ProductosTest::SetUp();
    for (const char* t : {"mae_productos_unif", "mae_productos_mod"})
      root().execute(std::string("DELETE FROM ") + t);
  }
  void TearDown() override {
    // The trigger exists only in the failure tests, hence IF EXISTS. Left behind, it would make
    // later updates of mae_productos fail.
    root().execute("DROP TRIGGER IF EXISTS prueba_falla_precio");
    ProductosTest::TearDown();
  }
  std::shared_ptr<forms::Form> herramienta(const char* nombre) {
    auto r = h.open(nombre, "MASTERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // resto is pasted into the SET list, so it has to start with a comma; code and name are bound. A
  // call with "A1" and ", art_pre_vta1 = 5" stores the name PRODUCTO A1 and price 5.
  void producto(const std::string& cod, const std::string& resto = {}) {
    root().execute(
        "INSERT INTO mae_productos SET empresa = 1, art_codigo = ?, art_nombre = ?" + resto,
        {cod, "PRODUCTO " + cod});
  }
  // Prices 1 to 6 as one string, such as 5.00|0.00|0.00|0.00|0.00|0.00. CONCAT_WS skips nulls, so
  // a null price would shorten the string and fail the comparison.
  std::string precios(const std::string& cod) {
    return valor(
        "SELECT CONCAT_WS('|', art_pre_vta1, art_pre_vta2, art_pre_vta3, art_pre_vta4, "
        "art_pre_vta5, art_pre_vta6) FROM mae_productos WHERE empresa = 1 AND art_codigo = ?",
        {cod});
  }
  os::testing::TempDir dir_;
};

// The sale-price dialog lays the source file out and changes nothing; "&Salir"
// tells the caller that nothing was saved, the close box leaves the result.
TEST_F(PreciosTest, ActualizaPreciosMuestraElArchivoYSalirDejaElResultadoEnBlanco) {
  producto("A1", ", art_pre_vta1 = 5");
  for (bool salir : {true, false}) {
    SCOPED_TRACE(salir ? "Salir" : "cierre");
    // 82 fill characters plus S0000 make 87, the full length of the result. The visible filler
    // tells a result left alone from one blanked by the form.
    variablesExternas().assign(std::string(82, 'x') + "S0000");
    auto f = herramienta("FRMACTPV");
    EXPECT_EQ(f->label("LblArchivo").caption(), "Archivo de Origen");
    EXPECT_EQ(f->text("TxtArchivo").toolTip(),
              "De la ruta y nombre de archivo de origen para la toma de datos");
    EXPECT_EQ(f->button("CmdBuscar").caption(), "Explorar");
    hl::type(*f, "TxtArchivo", "C:\\precios\\lista.xls");
    hl::click(*f, "ChkPV1");
    hl::type(*f, "TxtPV1", "2");
    hl::click(*f, "CmdBuscar");
    hl::click(*f, "AMCButton1");
    EXPECT_TRUE(h.dialogs.empty());
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(precios("A1"), "5.00|0.00|0.00|0.00|0.00|0.00");
    if (salir)
      hl::menu(*f, "MNU-SALIR");
    else
      hl::closeBox(*f);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(variablesExternas().str(),
              salir ? std::string(87, ' ') : std::string(82, 'x') + "S0000");
  }
}

// Each case: a product, the filters chosen and the margins typed; the prices after.
TEST_F(PreciosTest, PrecioPorMargenSobreElCosto) {
  struct Caso {
    const char* nombre;
    std::string producto;  // the columns of the product
    std::string fam, gru, sub;
    std::vector<std::string> margenes;
    std::string precios;
  };
  // The six prices start at 5, so an untouched price reads 5.00 and cannot be mistaken for one
  // worked out as zero.
  const std::string base =
      ", art_pre_vta1 = 5, art_pre_vta2 = 5, art_pre_vta3 = 5, "
      "art_pre_vta4 = 5, art_pre_vta5 = 5, art_pre_vta6 = 5";
  // Cost 1000 with margin 10 gives 1100.00, and with 19 of IVA included 1000 x 1.10 x 1.19 =
  // 1309.00; margin 0.01 gives 1190.119, rounded to 1190.12. 0.05 x 1.10 = 0.055 goes up to 0.06.
  // Margin 99.999 is cut to 99.99 first, giving 199.99 where rounding would give 200.00. A zero
  // cost or a blank margin leaves the price alone, and the filters combine: a product in G1 and S9
  // is not updated under G1 and S1.
  const Caso casos[] = {
      {"sin IVA",
       ", art_costo = 1000" + base,
       "",
       "",
       "",
       {"10", "25.5"},
       "1100.00|1255.00|5.00|5.00|5.00|5.00"},
      {"IVA incluido",
       ", art_costo = 1000, art_iva = '19', art_inc_iva = 1" + base,
       "",
       "",
       "",
       {"10", "", "", "", "", "0.01"},
       "1309.00|5.00|5.00|5.00|5.00|1190.12"},
      {"medio centavo hacia arriba",
       ", art_costo = 0.05" + base,
       "",
       "",
       "",
       {"10"},
       "0.06|5.00|5.00|5.00|5.00|5.00"},
      {"costo cero", ", art_costo = 0" + base, "", "", "", {"50"}, "5.00|5.00|5.00|5.00|5.00|5.00"},
      {"margen con decimales de más",
       ", art_costo = 100" + base,
       "",
       "",
       "",
       {"99.999"},
       "199.99|5.00|5.00|5.00|5.00|5.00"},
      {"familia que coincide",
       ", art_costo = 100, art_fam = 'F1'" + base,
       "F1",
       "",
       "",
       {"50"},
       "150.00|5.00|5.00|5.00|5.00|5.00"},
      {"familia que no coincide",
       ", art_costo = 100, art_fam = 'F2'" + base,
       "F1",
       "",
       "",
       {"50"},
       "5.00|5.00|5.00|5.00|5.00|5.00"},
      {"grupo y subgrupo",
       ", art_costo = 100, art_gru = 'G1', art_sub = 'S9'" + base,
       "",
       "G1",
       "S1",
       {"50"},
       "5.00|5.00|5.00|5.00|5.00|5.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM mae_productos");
    producto("P1", c.producto);
    auto f = herramienta("FRMPRECIOSMARGEN");
    EXPECT_EQ(f->combo("CboFam").listCount(), 3);  // the blank entry and two families
    EXPECT_EQ(f->combo("CboFam").list(0), "");
    // Entries begin with the code padded to 20 characters. Comparing that full width keeps F1 from
    // matching a code such as F10; a blank code leaves the combo untouched, which means no filter.
    auto elegir = [&](const char* combo, const std::string& cod) {
      if (cod.empty()) return;
      auto& cb = f->combo(combo);
      for (int i = 0; i < cb.listCount(); ++i)
        if (cb.list(i).substr(0, 20) == records::Text<20>(cod).str()) hl::chooseIndex(*f, combo, i);
    };
    elegir("CboFam", c.fam);
    elegir("CboGru", c.gru);
    elegir("CboSub", c.sub);
    for (std::size_t i = 0; i < c.margenes.size(); ++i)
      if (!c.margenes[i].empty()) hl::type(*f, "TXT-PRECIO" + std::to_string(i + 1), c.margenes[i]);
    hl::click(*f, "CMD-ACEPTAR");
    EXPECT_FALSE(f->isOpen());
    // Success is also told when no price changed, as with a zero cost or a family that does not
    // match.
    EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
    EXPECT_EQ(precios("P1"), c.precios);
  }
}

TEST_F(PreciosTest, FallaDelMargenDejaLaFormaAbiertaEInformacion) {
  producto("P1", ", art_costo = 100");
  // The error is raised inside the update of mae_productos, so it reaches the form from the middle
  // of the process and not from a check of what was typed.
  root().execute(
      "CREATE TRIGGER prueba_falla_precio BEFORE UPDATE ON mae_productos FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto f = herramienta("FRMPRECIOSMARGEN");
  hl::type(*f, "TXT-PRECIO1", "30");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->text("TXT-PRECIO1").text(), "30");
  // The information window: the process's title and text, or both empty.
  std::vector<std::pair<std::string, std::string>> vistos;
  // Copies what FRMINFORMA shows into vistos, to be checked after the click returns. It is
  // registered again before each opening.
  auto mirar = [&](forms::Form& info) {
    vistos.emplace_back(info.label("LblTitulo").caption(), info.text("TxtInfo").text());
  };
  h.script("FRMINFORMA", mirar);
  hl::click(*f, "CMD-AYUDA");
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0].first, "Actualización de precios de venta por margen sobre costo");
  EXPECT_NE(vistos[0].second.find("costo de la última compra"), std::string::npos);
  EXPECT_EQ(f->text("TXT-PRECIO1").text(), "30");
  // A longer text is cut at its 8192nd character, accented letters counted once.
  std::string largo;
  // The letter takes two bytes in UTF-8: 8193 of them are 16386 bytes, and the expected cut keeps
  // 8192 letters, or 16384 bytes. A cut counted in bytes would stop at 4096 letters.
  for (int i = 0; i < 8193; ++i) largo += "ñ";
  root().execute("UPDATE ref_informa SET inf_informa = '" + largo +
                 "' WHERE inf_cod = 'mae_prod_precios1'");
  h.script("FRMINFORMA", mirar);
  hl::click(*f, "CMD-AYUDA");
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[1].second, largo.substr(0, 2 * 8192));
  root().execute("DELETE FROM ref_informa WHERE inf_cod = 'mae_prod_precios1'");
  h.script("FRMINFORMA", mirar);
  hl::click(*f, "CMD-AYUDA");
  EXPECT_EQ(vistos[2], std::make_pair(std::string(), std::string()));
}

// Adds three products, each reached another way: A1 by its code, B2 by the barcode on its own row,
// C3 by an extra barcode in mae_prod_bar. A1 also starts with the unification VIEJO, to see that
// an update replaces it.
class PreciosExcelTest : public PreciosTest {
 protected:
  void SetUp() override {
    PreciosTest::SetUp();
    producto("A1", ", art_pre_vta1 = 10, art_pre_vta2 = 20");
    producto("B2", ", art_barras = '7701', art_pre_vta1 = 10, art_pre_vta2 = 20");
    producto("C3", ", art_pre_vta1 = 10, art_pre_vta2 = 20");
    root().execute("INSERT INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (1, 'C3', '7703')");
    root().execute(
        "INSERT INTO mae_productos_unif (empresa, unif_cod, unif_unif) VALUES (1, 'A1', "
        "'VIEJO')");
  }
  // Writes to the same path each time, so a second call replaces the workbook a form has already
  // chosen.
  std::string libro(const FilasLibro& filas) {
    const std::string ruta = (dir_ / "precios.xlsx").string();
    teskal::testing::escribirXlsx(ruta, filas);
    return ruta;
  }
  // Code, name, barcode, price 1, price 2, unification, application.
  std::shared_ptr<forms::Form> mapeada(const std::string& ruta) {
    auto f = herramienta("FRMPRECIOSEXCEL");
    // The queued path answers the next file dialog, and F7 acts on the focused box, so the queue
    // and the focus both come before the key.
    h.files.push_back(ruta);
    hl::focus(*f, "TXT-ARCHIVO");
    hl::keyUp(*f, forms::vk::kF7);
    int col = 0;
    for (const char* c :
         {"TXT-COD", "TXT-NOM", "TXT-BARRAS", "TXT-PRE1", "TXT-PRE2", "TXT-UNIF", "TXT-APLICA"})
      hl::type(*f, c, std::to_string(++col));
    return f;
  }
};

using teskal::testing::CeldaLibro;
CeldaLibro t(const char* s) { return std::string(s); }

// Rows whose product is not found change nothing and are not told: the form
// reads nothing back from the routine.
TEST_F(PreciosExcelTest, ActualizaPorCodigoYBarrasYNoLeeNadaDeVuelta) {
  // A1 is found by code: -1500.456 loses its sign and is cut to 1500.45, and a price of 0 leaves
  // the 20.00. ZZ is no code, but 7701 leads to B2, where 12.999 becomes 12.99; YY reaches C3
  // through 7703, and its short row leaves price 2 alone. NADA matches nothing and is passed over.
  // The row with a blank code ends the reading, so the 99 for C3 never arrives.
  const std::string ruta = libro({
      {t("Código"), t("Nombre"), t("Barras"), t("P1"), t("P2"), t("Unif"), t("Aplica"), t(""),
       t("Oculta")},
      {t("A1"), t("NUEVO A"), t(""), -1500.456, 0.0, t(" U1 ; U2 ;"), t("")},
      {t("ZZ"), t(""), t("7701"), 12.999, 7.0, t(""), t("M1;M2")},
      {t("YY"), t(""), t("7703"), 3.0},
      {t("NADA"), t("NO ESTA"), t("0000"), 5.0},
      {t(""), t("FIN")},
      {t("C3"), t("DESPUES DEL FIN"), t(""), 99.0},
  });
  auto f = mapeada(ruta);
  // The blank title in column 8 ends the list, so Oculta in column 9 is not shown.
  EXPECT_EQ(celdas(f->grid("TABORIGEN")),
            (std::vector<std::string>{"1|Código", "2|Nombre", "3|Barras", "4|P1", "5|P2", "6|Unif",
                                      "7|Aplica"}));
  hl::type(*f, "TXT-UNIFSEP", ";|");
  hl::type(*f, "TXT-APLICASEP", ";");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', art_nombre, art_pre_vta1, art_pre_vta2) FROM "
                  "mae_productos WHERE art_codigo = 'A1'"),
            "NUEVO A|1500.45|20.00");
  EXPECT_EQ(precios("B2"), "12.99|7.00|0.00|0.00|0.00|0.00");
  EXPECT_EQ(precios("C3"), "3.00|20.00|0.00|0.00|0.00|0.00");
  EXPECT_EQ(valor("SELECT art_nombre FROM mae_productos WHERE art_codigo = 'C3'"), "PRODUCTO C3");
  // The list in the cell replaces the stored one: VIEJO is gone, the blanks around U1 and U2 are
  // trimmed, and the empty piece after the last separator adds no row.
  EXPECT_EQ(filas("SELECT CONCAT(unif_cod, ':', unif_unif) FROM mae_productos_unif ORDER BY 1"),
            (std::vector<std::string>{"A1:U1", "A1:U2"}));
  EXPECT_EQ(filas("SELECT CONCAT(mod_cod, ':', mod_mod) FROM mae_productos_mod ORDER BY 1"),
            (std::vector<std::string>{"B2:M1", "B2:M2"}));
}

// The workbook is the one the F7 dialog chose: a path typed in the box is
// neither listed nor updated from, leaving the box lists nothing, and a
// cancelled dialog lists again the workbook chosen before.
TEST_F(PreciosExcelTest, SoloElDialogoEligeElLibro) {
  const std::string otro = (dir_ / "otro.xlsx").string();
  teskal::testing::escribirXlsx(otro, {{t("Cod"), t("P1")}, {t("A1"), 77.0}});
  auto f = herramienta("FRMPRECIOSEXCEL");
  hl::type(*f, "TXT-ARCHIVO", otro);
  hl::focus(*f, "TXT-COD");
  EXPECT_EQ(f->grid("TABORIGEN").rows(), 1);
  hl::type(*f, "TXT-COD", "1");
  hl::type(*f, "TXT-PRE1", "2");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(h.messages.back().text, "Busque con F7 el archivo con los precios");
  EXPECT_EQ(precios("A1"), "10.00|20.00|0.00|0.00|0.00|0.00");

  // A1 is priced 77 in the typed workbook and 55 in the chosen one, so the final price tells which
  // of them was read.
  const std::string elegido = libro({{t("Codigo"), t("Precio")}, {t("A1"), 55.0}});
  h.files.push_back(elegido);
  hl::focus(*f, "TXT-ARCHIVO");
  h.pointers.clear();
  hl::keyUp(*f, forms::vk::kF7);
  EXPECT_EQ(f->text("TXT-ARCHIVO").text(), elegido);
  // The hourglass while the titles are read.
  EXPECT_EQ(h.pointers, (std::vector<int>{forms::pointer::kHourglass, forms::pointer::kDefault}));
  hl::type(*f, "TXT-ARCHIVO", otro);
  hl::keyUp(*f, forms::vk::kF7);  // cancelled: the chosen workbook listed again
  EXPECT_EQ(celdas(f->grid("TABORIGEN")), (std::vector<std::string>{"1|Codigo", "2|Precio"}));
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(precios("A1"), "55.00|20.00|0.00|0.00|0.00|0.00");
}

// What the tool refuses: no code column, no file, a file it cannot read, a
// price past twelve digits and a database failure half-way: nothing written.
TEST_F(PreciosExcelTest, RechazosYFallaAMitadNoEscribenNada) {
  auto f = herramienta("FRMPRECIOSEXCEL");
  EXPECT_EQ(f->get<forms::PictureButton>("CMD-AYUDA").caption(), "Información del Proceso");
  hl::type(*f, "TXT-FILA", "7");  // a box like the others
  h.pointers.clear();
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text,
            "Debe existir una columna en el origen que identifique el código a actualizar precios");
  EXPECT_EQ(h.pointers, (std::vector<int>{forms::pointer::kHourglass, forms::pointer::kDefault}));
  // The code column is checked before the file: with neither given, the first message was about
  // the column, and the missing file is told only now.
  hl::type(*f, "TXT-COD", "1");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "Busque con F7 el archivo con los precios");
  const std::string malo = (dir_ / "malo.xls").string();
  std::ofstream(malo) << "no es un libro";
  auto elegir = [&](const std::string& ruta) {
    h.files.push_back(ruta);
    hl::focus(*f, "TXT-ARCHIVO");
    hl::keyUp(*f, forms::vk::kF7);
  };
  elegir(malo);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text,
            "No se pudo leer el archivo " + malo + ": El archivo no es un libro de Excel válido");
  EXPECT_TRUE(f->isOpen());

  // 1e12 has thirteen whole digits, one more than allowed. It follows an acceptable row, so the
  // check on A1 afterwards shows that the good row before it was not kept either.
  const std::string grande =
      libro({{t("Cod"), t("P1")}, {t("A1"), 50.0}, {t("B2"), 1e12}, {t("C3"), 1.0}});
  elegir(grande);
  hl::type(*f, "TXT-PRE1", "2");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_TRUE(f->isOpen());
  // Rows are counted as in the sheet, with the titles as row 1, so B2 is row 3.
  EXPECT_EQ(f->text("TXT-FILA").text(), "3");
  EXPECT_EQ(h.messages.back().text,
            "Un precio de la fila 3 no cabe en doce dígitos enteros; no se actualizó ningún "
            "producto");
  EXPECT_EQ(precios("A1"), "10.00|20.00|0.00|0.00|0.00|0.00");

  // Same path, new contents: the form reads the workbook on accepting, so it need not be chosen
  // again.
  libro({{t("Cod"), t("P1")}, {t("A1"), 50.0}, {t("B2"), 60.0}});
  // Only B2 fails, and its row comes after that of A1; the 10.00 still found in A1 below shows
  // that the whole update is undone, not just the failing row.
  root().execute(
      "CREATE TRIGGER prueba_falla_precio BEFORE UPDATE ON mae_productos FOR EACH ROW "
      "BEGIN IF NEW.art_codigo = 'B2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'Falla de prueba'; END IF; END");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->text("TXT-FILA").text(), "3");
  EXPECT_EQ(precios("A1"), "10.00|20.00|0.00|0.00|0.00|0.00");

  // A table missing on the server stops the update without a message.
  root().execute("DROP TRIGGER prueba_falla_precio");
  // The missing table is looked up when the trigger runs, so creating the trigger succeeds and the
  // error comes from the update of B2.
  root().execute(
      "CREATE TRIGGER prueba_falla_precio BEFORE UPDATE ON mae_productos FOR EACH ROW "
      "BEGIN IF NEW.art_codigo = 'B2' THEN INSERT INTO prueba_no_existe VALUES (1); END IF; END");
  const auto mensajes = h.messages.size();
  h.pointers.clear();
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(h.messages.size(), mensajes);
  EXPECT_EQ(h.pointers, (std::vector<int>{forms::pointer::kHourglass, forms::pointer::kDefault}));
  EXPECT_EQ(precios("A1"), "10.00|20.00|0.00|0.00|0.00|0.00");
}

}  // namespace
}  // namespace teskal::masters
