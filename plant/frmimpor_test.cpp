// The batch-plant import opened by name for an ordinary user: its warehouse
// lists, the workbook reading, the grid's events, the provisional save and
// the composition panel.
#include "plant/frmimpor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/spreadsheet/control_hoja.h"
#include "plant/frmimpor_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;
using Textos = std::vector<std::string>;

class ImportacionPlantaTest : public testing::ImportacionTest {
 protected:
  // The kept rows of company 1 as "id|remission|code|type|times".
  Textos guardadas() {
    Textos r;
    for (data::Recordset rs(root(),
                            "SELECT CONCAT_WS('|', id_xls, RTRIM(num_rem), RTRIM(codteskal), "
                            "RTRIM(tipteskal), RTRIM(hor_sal), RTRIM(hor_ent), RTRIM(hor_ini), "
                            "RTRIM(hor_fin)) AS t FROM tmp_fab_importa WHERE empresa = 1 ORDER BY "
                            "id_xls, num_rem");
         !rs.eof(); rs.moveNext())
      r.push_back(rs["t"].str());
    return r;
  }
};

TEST_F(ImportacionPlantaTest, OpensWithTheServersDayAndTheWarehouseLists) {
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(f->has("LblFecha"));  // the date box has no label
  data::Recordset hoy(root(), "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS d");
  EXPECT_EQ(f->text("TxtDate").text(), hoy["d"].str());
  const auto& pt = f->combo("cbobode");
  ASSERT_EQ(pt.listCount(), 2);
  EXPECT_EQ(pt.list(0), "0010 | CONCRETOS DESPACHADOS");
  EXPECT_EQ(pt.list(1), "0007 | PLANTA NORTE");
  EXPECT_EQ(pt.listIndex(), -1);
  // The raw-material list holds the same warehouses in the same order,
  // whatever the user was granted.
  const auto& mp = f->combo("cbobods");
  ASSERT_EQ(mp.listCount(), 2);
  EXPECT_EQ(mp.list(0), "0010 | CONCRETOS DESPACHADOS");
  EXPECT_EQ(mp.list(1), "0007 | PLANTA NORTE");
  EXPECT_EQ(mp.listIndex(), -1);
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  const auto& rem = f->grid("TABMOV2");
  EXPECT_EQ(rem.textMatrix(0, 0), "Remisión No.");
  EXPECT_EQ(rem.textMatrix(5, 0), "Vehículo");
  // The menu bar of no entries, first in the form's order.
  EXPECT_EQ(f->control("CfMenu1").kind(), forms::Kind::MenuBar);
  EXPECT_TRUE(f->childrenOf(&f->control("CfMenu1")).empty());
  // The tab order is the form's.
  const char* orden[] = {"CfMenu1", "CmShape3",       "CmStatic3",  "TABMOV",  "CmdRefresh",
                         "Excel1",  "CMD-EXCEL",      "CMD-SALVAR", "LblRem",  "LblCompo",
                         "TABMOV1", "LblCliente",     "TABMOV2",    "TxtDate", "LBL-IDCLIENTE6",
                         "cbobode", "LBL-IDCLIENTE5", "cbobods",    "TABMOV3", "CMD-DISK"};
  for (std::size_t i = 1; i < std::size(orden); ++i)
    EXPECT_LT(f->control(orden[i - 1]).tabIndex(), f->control(orden[i]).tabIndex()) << orden[i];
}

TEST_F(ImportacionPlantaTest, AWarehouseListThatFailsIsToldAndTheFormCloses) {
  root().execute("RENAME TABLE mae_bodegas TO prueba_bodegas_aparte");
  auto f = abrir();
  root().execute("RENAME TABLE prueba_bodegas_aparte TO mae_bodegas");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("CARGAR-CBOBODE"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(ImportacionPlantaTest, ReadsTheDoneRowsNotYetImportedWithTheirProductsAndKeptValues) {
  auto f = abrir();
  leer(*f, escribir(libro()));
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Producción");
  EXPECT_EQ(h.dialogs[0].filter, "Archivos Excel|*.xl*");
  // Imported, cancelled, lower-case and after the blank row are left out;
  // the one the other company imported is loaded.
  EXPECT_EQ(remisiones(*f), cargadas());
  const auto& g = f->grid("TABMOV");
  const auto& m = importa(*f).columnas();
  EXPECT_EQ(g.cols(), 20);
  EXPECT_EQ(m.codigo, 10);
  EXPECT_EQ(m.fin, 15);
  EXPECT_EQ(m.metros, 16);
  const Textos propias = {g.textMatrix(0, 10), g.textMatrix(0, 11), g.textMatrix(0, 12),
                          g.textMatrix(0, 13), g.textMatrix(0, 14), g.textMatrix(0, 15)};
  EXPECT_EQ(propias, (Textos{"CodigoTeskal", "TipoTeskal", "Hora Salida", "Hora Llegada",
                             "Hora Inicio", "Hora Fin"}));
  for (int c = 0; c < g.cols(); ++c) {
    SCOPED_TRACE(g.textMatrix(0, c));
    EXPECT_EQ(g.colHidden(c), c == 8 || c == 18 || c == 19);
    EXPECT_EQ(g.colFormat(c), c >= 12 && c <= 15 ? "#0:00" : "");
  }
  struct Esperada {
    const char* remision;
    const char* valores;  // code|type|times
  };
  const Esperada esperadas[] = {
      {"R-0001", "CON-3000|CONCRETO||||"},
      {"R-0003", "CON-3000|CONCRETO|07:00|07:40|07:45|08:30"},  // kept values put back
      {"R-0008", "CON-4000|CONCRETO||||"},                      // a kept "NO" changes nothing
      {"R-0009", "|||||"},                                      // a formula no product has
  };
  for (const auto& e : esperadas) {
    SCOPED_TRACE(e.remision);
    const int r = filaDe(*f, e.remision);
    ASSERT_GT(r, 0);
    std::string v;
    for (int c = m.codigo; c <= m.fin; ++c) v += (c > m.codigo ? "|" : "") + g.textMatrix(r, c);
    EXPECT_EQ(v, e.valores);
  }
  EXPECT_EQ(g.textMatrix(1, m.fecha), "2025-03-18");
  EXPECT_EQ(g.textMatrix(1, 17), "6.125");
  EXPECT_TRUE(f->button("CMD-SALVAR").enabled());
  EXPECT_FALSE(importa(*f).ocupado());
  // A workbook without one "Realizado" row still enables the run.
  auto otro = abrir();
  auto soloOtros = encabezado();
  soloOtros.push_back(fila(1, "R-0100", "REALIZADO", "CONCRETO 3000 PSI"));
  leer(*otro, escribir(soloOtros, "otros.xlsx"));
  EXPECT_EQ(otro->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(otro->button("CMD-SALVAR").enabled());
  // An id of thirteen digits finds its kept values by its last nine.
  root().execute(
      "INSERT INTO tmp_fab_importa (empresa, id_xls, num_rem, codteskal, tipteskal, hor_sal, "
      "hor_ent, hor_ini, hor_fin) VALUES (1, 0, 'R-0005', 'CON-3000', 'CONCRETO', '06:00', '', "
      "'', '')");
  auto largo = encabezado();
  largo.push_back(fila(5000000000000.0, "R-0005", "Realizado", "CONCRETO SIN PRODUCTO"));
  leer(*otro, escribir(largo, "largo.xlsx"));
  ASSERT_EQ(otro->grid("TABMOV").rows(), 2);
  EXPECT_EQ(otro->grid("TABMOV").textMatrix(1, importa(*otro).columnas().salida), "06:00");
  // A long remission, once marked by its first 20 characters as the run
  // marks it, is not offered again.
  root().execute("INSERT INTO movinv_fab_importa (empresa, num) VALUES (1, LEFT(?, 20))",
                 {std::string(kLarga)});
  leer(*otro, escribir(libro(), "marcada.xlsx"));
  auto sinLarga = cargadas();
  std::erase(sinLarga, std::string(kLarga));
  EXPECT_EQ(remisiones(*otro), sinLarga);
}

TEST_F(ImportacionPlantaTest, TheCommittedXlsReadsAsItsXlsxTwin) {
  const char* db = std::getenv("TESKAL_DB_ROOT");
  ASSERT_TRUE(db) << "TESKAL_DB_ROOT (./teskal test sets it)";
  auto f = abrir();
  leer(
      *f,
      (std::filesystem::path(db).parent_path() / "plant" / "testdata" / "remisiones.xls").string());
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(remisiones(*f), cargadas());
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, importa(*f).columnas().fecha), "2025-03-18");
}

// A workbook without its remission or status column loads no row; one
// without another header the run reads loads its rows; none is told. A
// workbook that cannot be opened leaves the grid as it was, silently.
TEST_F(ImportacionPlantaTest, AWorkbookWithoutAHeaderLoadsWhatItCanUntold) {
  auto f = abrir();
  leer(*f, escribir(libro()));
  const auto antes = remisiones(*f);
  struct Caso {
    const char* falta;
    const char* escrito;  // what the header reads instead
    bool carga;
  };
  for (const Caso& c :
       {Caso{"Remision", "Otra", false}, Caso{"BatchStatus", "Otra", false},
        Caso{"Remision", "remision", false},  // compared as written
        Caso{"Id", "Otra", true}, Caso{"Fecha", "Otra", true}, Caso{"NIT", "Otra", true},
        Caso{"idCliente", "Otra", true}, Caso{"MetrosCubicos", "Otra", true}}) {
    SCOPED_TRACE(std::string(c.falta) + " " + c.escrito);
    auto filas = libro();
    for (auto& celda : filas[0])
      if (std::get<std::string>(celda) == c.falta) celda = std::string(c.escrito);
    h.messages.clear();
    leer(*f, escribir(filas, "sin.xlsx"));
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(f->grid("TABMOV").rows(), c.carga ? static_cast<int>(antes.size()) + 1 : 1);
  }
  leer(*f, escribir(libro()));
  ASSERT_EQ(remisiones(*f), antes);

  const std::string roto = (dir_ / "roto.xlsx").string();
  std::ofstream(roto) << "no es un libro";
  h.messages.clear();
  leer(*f, roto);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(remisiones(*f), antes);
  // A cancelled dialog changes nothing.
  h.messages.clear();
  hl::click(*f, "CMD-EXCEL");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(remisiones(*f), antes);
}

// The workbook is read through the form's spreadsheet control, which the
// user never sees nor reaches, and which holds no workbook once the reading
// ends, however it ends.
TEST_F(ImportacionPlantaTest, TheWorkbookIsReadThroughTheHiddenExcel1) {
  auto f = abrir();
  const auto& excel = f->get<common::ControlHoja>("Excel1");
  EXPECT_EQ(excel.kind(), Kind::Spreadsheet);
  EXPECT_FALSE(excel.visible());
  EXPECT_FALSE(excel.tabStop());
  EXPECT_THROW(hl::click(*f, "Excel1"), std::logic_error);

  const std::string roto = (dir_ / "roto.xlsx").string();
  std::ofstream(roto) << "no es un libro";
  struct Caso {
    const char* como;
    std::string ruta;
    const char* tablaAparte;  // a table gone while it reads
    bool enSuLugar;           // a view without its columns in its place
    std::size_t mensajes;
  };
  const Caso casos[] = {
      {"whole", escribir(libro()), nullptr, false, 0},
      {"unreadable", roto, nullptr, false, 0},
      // A missing table ends the reading without a word.
      {"missing", escribir(libro(), "falta.xlsx"), "tmp_fab_importa", false, 0},
      {"failing", escribir(libro(), "falla.xlsx"), "tmp_fab_importa", true, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    h.messages.clear();
    if (c.tablaAparte)
      root().execute(std::string("RENAME TABLE ") + c.tablaAparte + " TO prueba_aparte");
    if (c.enSuLugar)
      root().execute(std::string("CREATE VIEW ") + c.tablaAparte + " AS SELECT 1 AS nada");
    leer(*f, c.ruta);
    if (c.enSuLugar) root().execute(std::string("DROP VIEW ") + c.tablaAparte);
    if (c.tablaAparte)
      root().execute(std::string("RENAME TABLE prueba_aparte TO ") + c.tablaAparte);
    EXPECT_EQ(h.messages.size(), c.mensajes);
    EXPECT_FALSE(excel.hoja().abierta());
    EXPECT_EQ(excel.hoja().ultimaFila(), 0);
    EXPECT_FALSE(importa(*f).ocupado());
  }
  EXPECT_EQ(remisiones(*f).size(), 1u);  // the failing reading stopped at its first row
}

// Each row is looked for among the imported ones before its state is read:
// a failing query is told even for a row not done. A header the workbook
// lacks keeps where the earlier reading found it; every "NombreFormula"
// gets its six columns.
TEST_F(ImportacionPlantaTest, TheReadingsOrderAndItsColumnMap) {
  auto f = abrir();
  leer(*f, escribir(libro()));
  const int hora = importa(*f).columnas().hora;
  ASSERT_GE(hora, 0);
  auto filas = libro();
  for (auto& celda : filas[0])
    if (std::get<std::string>(celda) == "Hora") celda = std::string("Otra");
  filas[0].emplace_back(std::string("NombreFormula"));
  leer(*f, escribir(filas, "sinhora.xlsx"));
  EXPECT_EQ(importa(*f).columnas().hora, hora);
  const auto& g = f->grid("TABMOV");
  int formulas = 0;
  for (int c = 0; c < g.cols(); ++c) formulas += g.textMatrix(0, c) == "CodigoTeskal";
  EXPECT_EQ(formulas, 2);
  EXPECT_EQ(g.textMatrix(0, g.cols() - 6), "CodigoTeskal");

  auto pendientes = encabezado();
  pendientes.push_back(fila(1, "R-0001", "Cancelado", "CONCRETO 3000 PSI"));
  root().execute("RENAME TABLE movinv_fab_importa TO movinv_fab_importa_prueba");
  h.messages.clear();
  leer(*f, escribir(pendientes, "pendientes.xlsx"));
  EXPECT_TRUE(h.messages.empty());  // a missing table ends it without a word
  root().execute("CREATE VIEW movinv_fab_importa AS SELECT 1 AS nada");
  leer(*f, escribir(pendientes, "pendientes.xlsx"));
  root().execute("DROP VIEW movinv_fab_importa");
  root().execute("RENAME TABLE movinv_fab_importa_prueba TO movinv_fab_importa");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("SACAR-FAB-IMPORTA"), std::string::npos) << h.messages[0].text;
}

TEST_F(ImportacionPlantaTest, OnlyTheCodeAndTheTimesAreTypedAndACodeBringsItsType) {
  auto f = abrir();
  leer(*f, escribir(libro()));
  const auto& m = importa(*f).columnas();
  const int r = filaDe(*f, "R-0009");
  for (int c : {0, m.remision, m.metros, m.tipo, 17})
    EXPECT_FALSE(hl::editCell(*f, "TABMOV", r, c, "X")) << c;
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, m.llegada, "09:10"));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(r, m.tipo), "");
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, m.codigo, "CON-5000"));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(r, m.tipo), "ESPECIAL");
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, m.codigo, "CON-3000"));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(r, m.tipo), "CONCRETO");
  EXPECT_EQ(f->grid("TABMOV1").rows(), 4);  // its formula shown
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, m.codigo, "NO-EXISTE"));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(r, m.tipo), "");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(r, m.codigo), "NO-EXISTE");
  // End adds a row with its number, the cursor on its second column; the
  // move shows that row's composition: none, for a row without product.
  hl::clickCell(*f, "TABMOV", 1, 1);
  const std::string titulo = f->label("LblCompo").caption();
  const int lineas = f->grid("TABMOV1").rows();
  ASSERT_GT(lineas, 1);
  const int n = f->grid("TABMOV").rows();
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, vk::kEnd);
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), n + 1);
  EXPECT_EQ(g.value(n, 0).toInt64(), n);
  EXPECT_EQ(g.row(), n);
  EXPECT_EQ(g.col(), 1);
  EXPECT_NE(f->label("LblCompo").caption(), titulo);
  EXPECT_EQ(f->grid("TABMOV1").rows(), 1);
}

TEST_F(ImportacionPlantaTest, TheProvisionalSaveKeepsEveryRowOnceAndNothingWhenItFails) {
  auto f = abrir();
  leer(*f, escribir(libro()));
  const auto& m = importa(*f).columnas();
  hl::click(*f, "CMD-DISK");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const Textos primera = {
      "1|R-0001|CON-3000|CONCRETO||||",
      "3|R-0003|CON-3000|CONCRETO|07:00|07:40|07:45|08:30",
      "6|REM-ABCDEFGHIJKLMNOPQRSTU|CON-3000|CONCRETO||||",
      "8|R-0008|CON-4000|CONCRETO||||",  // the kept "NO" replaced by the grid's
      "9|R-0009||||||",
      "10|R-0010|CON-5000|ESPECIAL||||",
      "99|R-0001|CON-5000|X||||",  // another workbook's row stays
  };
  EXPECT_EQ(guardadas(), primera);
  // Each text is kept whole at its width, blank-padded.
  EXPECT_EQ(cuenta("tmp_fab_importa WHERE empresa = 1 AND id_xls = 1 AND CHAR_LENGTH(num_rem) = 25 "
                   "AND CHAR_LENGTH(codteskal) = 20 AND CHAR_LENGTH(hor_fin) = 5"),
            1);
  hl::click(*f, "CMD-DISK");
  EXPECT_EQ(guardadas(), primera);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, m.fin, "10:05"));
  hl::click(*f, "CMD-DISK");
  auto segunda = primera;
  segunda[0] = "1|R-0001|CON-3000|CONCRETO||||10:05";
  EXPECT_EQ(guardadas(), segunda);
  EXPECT_EQ(cuenta("tmp_fab_importa WHERE empresa = 2"), 1);

  // The fourth row refused by the server: nothing of the save stays.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, m.fin, "11:00"));
  root().execute("DELETE FROM tmp_fab_importa WHERE id_xls = 9");
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON tmp_fab_importa FOR EACH ROW IF NEW.id_xls = "
      "9 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; END IF");
  hl::click(*f, "CMD-DISK");
  sinFallas();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("SALVAR-PROVISIONAL"), std::string::npos) << h.messages[0].text;
  segunda.erase(segunda.begin() + 4);
  EXPECT_EQ(guardadas(), segunda);
  EXPECT_EQ(forms::mousePointer(), 0);

  // A time is kept as the grid shows it through "#0:00": a typed 745 as
  // 0745.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, m.inicio, "745"));
  hl::click(*f, "CMD-DISK");
  auto tercera = primera;
  tercera[0] = "1|R-0001|CON-3000|CONCRETO|||0745|11:00";
  EXPECT_EQ(guardadas(), tercera);
}

// A failing row of the save takes the window's course: a warning of code
// word 1 passes that row over and the save goes on, a missing table ends it
// without a word, a lost connection is told with the whole error record.
TEST_F(ImportacionPlantaTest, TheProvisionalSaveTakesTheWindowsCourseOnAFailure) {
  const Textos antes = {"3|R-0003|CON-3000|CONCRETO|07:00|07:40|07:45|08:30",
                        "8|R-0008|NO|X|01:00|||", "99|R-0001|CON-5000|X||||"};
  const struct {
    const char* nombre;
    const char* preparar;
    const char* deshacer;
    Textos guardadas;
    const char* mensaje;  // the start of the one box told, or none
  } casos[] = {
      {"aviso",
       "CREATE TRIGGER prueba_aviso BEFORE INSERT ON tmp_fab_importa FOR EACH ROW IF "
       "NEW.id_xls = 9 THEN SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = "
       "'aviso'; END IF",
       "DROP TRIGGER prueba_aviso",
       {"1|R-0001|CON-3000|CONCRETO||||", antes[0],
        "6|REM-ABCDEFGHIJKLMNOPQRSTU|CON-3000|CONCRETO||||", "8|R-0008|CON-4000|CONCRETO||||",
        "10|R-0010|CON-5000|ESPECIAL||||", antes[2]},
       nullptr},
      {"tabla", "RENAME TABLE tmp_fab_importa TO tmp_fab_importa_aparte",
       "RENAME TABLE tmp_fab_importa_aparte TO tmp_fab_importa", antes, nullptr},
      {"conexion",
       "CREATE TRIGGER prueba_corte BEFORE INSERT ON tmp_fab_importa FOR EACH ROW IF "
       "NEW.id_xls = 9 THEN KILL CONNECTION CONNECTION_ID(); END IF",
       "DROP TRIGGER prueba_corte", antes,
       "Se generó error en el Método SALVAR-PROVISIONAL  -  Error No. 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abrir();
    leer(*f, escribir(libro()));
    h.messages.clear();
    root().execute(c.preparar);
    hl::click(*f, "CMD-DISK");
    root().execute(c.deshacer);
    if (c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
      // The whole record: the description after the codes and the status
      // text, not straight after the number.
      const auto descripcion = h.messages[0].text.find("Connection was killed");
      EXPECT_NE(descripcion, std::string::npos) << h.messages[0].text;
      EXPECT_GT(descripcion, 300u) << h.messages[0].text;
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_EQ(guardadas(), c.guardadas);
    EXPECT_EQ(forms::mousePointer(), 0);
    // The kept rows as they were for the next case.
    root().execute("DELETE FROM tmp_fab_importa WHERE empresa = 1 AND id_xls NOT IN (3, 8, 99)");
    root().execute(
        "UPDATE tmp_fab_importa SET codteskal = 'NO', tipteskal = 'X', hor_sal = '01:00' WHERE "
        "empresa = 1 AND id_xls = 8");
  }
}

TEST_F(ImportacionPlantaTest, TheCompositionPanelShowsTheRowsFormulaAndDelivery) {
  // The sand under a state of its own: the formula comes state by state, in
  // the table's key order.
  root().execute(
      "UPDATE mae_productos_mp SET mp_estp = 2 WHERE empresa = 1 AND mp_codigo = 'CON-3000' AND "
      "mp_codigo_mp = 'MP-ARE'");
  auto f = abrir();
  leer(*f, escribir(libro()));
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(importa(*f).filaActual(), 1);
  EXPECT_EQ(f->label("LblCompo").caption(), "Composición producto final CON-3000 x 7.5 m³");
  const auto& t = f->grid("TABMOV1");
  ASSERT_EQ(t.rows(), 4);
  struct Linea {
    const char *codigo, *nombre, *formula, *importacion, *real;
  };
  const Linea lineas[] = {
      {"MP-CEM", "Cemento gris", "0.3330", "", "2.4975"},      // 0.333 x 7.5
      {"MP-XXX", "", "1.0000", "", "7.5"},                     // a component with no product
      {"MP-ARE", "Arena de río", "0.8000", "Arena", "6.125"},  // from the workbook's column
  };
  for (int r = 1; r < 4; ++r) {
    const Linea& l = lineas[r - 1];
    SCOPED_TRACE(l.codigo);
    EXPECT_EQ(t.textMatrix(r, 0), l.codigo);
    EXPECT_EQ(t.textMatrix(r, 1), l.nombre);
    EXPECT_EQ(t.textMatrix(r, 2), l.formula);
    EXPECT_EQ(t.textMatrix(r, 3), l.importacion);
    EXPECT_EQ(Decimal::parse(t.textMatrix(r, 4)).value_or(Decimal(-1)),
              Decimal::parse(l.real).value());
  }
  const auto& rem = f->grid("TABMOV2");
  const Textos panel = {rem.textMatrix(0, 1),       rem.textMatrix(1, 1), rem.textMatrix(2, 1),
                        rem.value(3, 1).toString(), rem.textMatrix(4, 1), rem.textMatrix(5, 1)};
  EXPECT_EQ(panel, (Textos{"R-0001", "2025-03-18", "08:15", "800100200", "Panadería Central Ltda",
                           "MX-01"}));
  EXPECT_EQ(FRMIMPOR::nitDeCelda("123_4"), 123);
  EXPECT_EQ(FRMIMPOR::nitDeCelda("sin número"), 0);

  // The title row made current is composed as any row: its titles.
  hl::clickCell(*f, "TABMOV", 0, 1);
  EXPECT_EQ(importa(*f).filaActual(), 0);
  EXPECT_EQ(f->label("LblCompo").caption(),
            "Composición producto final CodigoTeskal x MetrosCubicos m³");
  EXPECT_EQ(f->grid("TABMOV1").rows(), 1);
  EXPECT_EQ(rem.textMatrix(0, 1), "Remision");
  EXPECT_EQ(rem.textMatrix(1, 1), "Fecha");
  hl::clickCell(*f, "TABMOV", 1, 1);

  // A formula that cannot be read: told, the panel empty; a missing table
  // empties it without a word.
  root().execute("RENAME TABLE mae_productos_mp TO prueba_mp_aparte");
  h.messages.clear();
  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->grid("TABMOV1").rows(), 1);
  hl::clickCell(*f, "TABMOV", 1, 1);
  root().execute("CREATE VIEW mae_productos_mp AS SELECT 1 AS nada");
  hl::clickCell(*f, "TABMOV", 2, 1);
  root().execute("DROP VIEW mae_productos_mp");
  root().execute("RENAME TABLE prueba_mp_aparte TO mae_productos_mp");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("MOSTRAR-FORMULA"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(f->grid("TABMOV1").rows(), 1);
  EXPECT_EQ(rem.textMatrix(0, 1), "");
  EXPECT_EQ(rem.textMatrix(4, 1), "");
}

}  // namespace
}  // namespace teskal::plant
