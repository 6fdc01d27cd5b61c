// The veterinary customer Tavrelline's products and third parties on the real
// database, from an ordinary user's account: a company with its families,
// groups and subgroups, and workbooks written in the customer's layouts.
#include <gtest/gtest.h>

#include <filesystem>

#include "erp/importar/importaciones.h"
#include "erp/menu/mnuctb.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

namespace teskal::erp {
namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::FilasLibro;

// The third parties the cases write, removed before and after each.
constexpr const char* kNits =
    "(900111222, 900222333, 900333444, 800444555, 79555666, 52666777, 1020333444, 12345678901234, "
    "811000111, 900111333, 900444666)";

class ImportarTavrellineTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({2030, 6, 20});
    root().execute("DELETE FROM mae_productos WHERE empresa IN (1, 2)");
    for (const char* t : {"mae_prod_fam", "mae_prod_gru", "mae_prod_sub"})
      root().execute(std::string("DELETE FROM ") + t + " WHERE empresa IN (1, 2)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'MED', 'MEDICAMENTOS'), (1, "
        "'ALI', 'ALIMENTOS'), (2, 'OTRA', 'DE OTRA EMPRESA')");
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (1, 'ANTI', 'ANTIBIOTICOS'), (1, "
        "'CONC', 'CONCENTRADOS')");
    root().execute(
        "INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (1, 'INY', 'INYECTABLES'), (1, "
        "'SEC', 'SECOS')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_costo) VALUES (1, 'YA', "
        "'YA ESTABA', 7)");
    root().execute(std::string("DELETE FROM mae_terceros WHERE TER_NIT IN ") + kNits);
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE) VALUES (811000111, 1, 'YA "
        "REGISTRADO')");
    linkageEmpresa().codigo = 1;
    linkageEmpresa().elegida = "S";
    usuario_ = uniqueId("tvl");
    signIn(usuario_, "U");
    grant(usuario_, "emp", "", "");
    carpeta_ = std::filesystem::temp_directory_path() / ("teskal-tvl-" + usuario_);
    std::filesystem::remove_all(carpeta_);
    std::filesystem::create_directories(carpeta_);
    menu_ = std::make_shared<MNUCTB>();
    menu_->on(forms::Event::Opened, [] {});
    h.show(menu_);
  }
  void TearDown() override {
    // A failure leaves the hourglass up: the next case starts from the
    // program's default pointer.
    forms::setMousePointer(forms::pointer::kDefault);
    root().execute("DROP TRIGGER IF EXISTS mae_terceros_falla");
    root().execute(std::string("DELETE FROM mae_terceros WHERE TER_NIT IN ") + kNits);
    std::filesystem::remove_all(carpeta_);
    SessionTest::TearDown();
  }

  // The import run on a workbook of these rows below `titulos` rows of
  // titles; the messages it showed.
  std::vector<std::string> importar(void (*importacion)(forms::Form&), const FilasLibro& filas,
                                    int titulos) {
    const std::string ruta = (carpeta_ / ("libro" + std::to_string(++libros_) + ".xlsx")).string();
    FilasLibro todas(titulos, {std::string("titulo")});
    todas.insert(todas.end(), filas.begin(), filas.end());
    teskal::testing::escribirXlsx(ruta, todas);
    h.files.push_back(ruta);
    const std::size_t antes = h.messages.size();
    importacion(*menu_);
    // A failure of the database leaves the hourglass up and LblReg shown.
    bool falla = false;
    std::vector<std::string> r;
    for (std::size_t i = antes; i < h.messages.size(); ++i) {
      r.push_back(h.messages[i].text);
      falla = falla || h.messages[i].title == "Teskal - Valida Base de Datos";
    }
    EXPECT_EQ(menu_->label("LblReg").visible(), falla);
    EXPECT_EQ(forms::mousePointer(), falla ? forms::pointer::kHourglass : forms::pointer::kDefault);
    return r;
  }
  std::vector<std::string> productos(const FilasLibro& filas) {
    return importar(importarProductosTavrelline, filas, 1);
  }
  std::vector<std::string> terceros(const FilasLibro& filas) {
    return importar(importarTercerosTavrelline, filas, 7);
  }

  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguno)" : rs[0].str();
  }
  long long contar(const std::string& sql) { return std::stoll(valor(sql)); }

  std::string usuario_;
  std::filesystem::path carpeta_;
  std::shared_ptr<MNUCTB> menu_;
  int libros_ = 0;
};

// A row of the products workbook: family, group, subgroup, code, name,
// presentation, cost and VAT class; the columns not read hold a marker.
std::vector<CeldaLibro> producto(const std::string& codigo, const std::string& iva = "EXCLUIDOS",
                                 CeldaLibro costo = 1500.0, const std::string& familia = "MED",
                                 const std::string& grupo = "ANTI",
                                 const std::string& subgrupo = "INY",
                                 const std::string& nombre = "PRODUCTO",
                                 const std::string& presentacion = "FRASCO") {
  const CeldaLibro x = std::string("x");
  return {familia, grupo, subgrupo, x, codigo, nombre, x, presentacion, x, costo, iva};
}

std::string soloRechazo(const std::vector<std::string>& m) {
  return m.size() == 1 ? m[0] : "(" + std::to_string(m.size()) + " mensajes)";
}

TEST_F(ImportarTavrellineTest, ProductsTakeTheirVatClassAndTheFixedValues) {
  struct Caso {
    const char* codigo;
    const char* clase;
    const char* iva;
    int incluido;
  };
  // Any other text, in other capitals too, gives no VAT code and no tax.
  const Caso casos[] = {{"P1", "EXCLUIDOS", "E", 0},     {"P2", "GRAVADOS 10%", "10", 1},
                        {"P3", "GRAVADOS 16%", "16", 1}, {"P4", "GRAVADOS 19%", "", 0},
                        {"P5", "excluidos", "", 0},      {"P6", "", "", 0}};
  FilasLibro filas;
  for (const Caso& c : casos) filas.push_back(producto(c.codigo, c.clase));
  EXPECT_TRUE(productos(filas).empty());
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Productos");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(valor(std::string("SELECT CONCAT(art_iva, '|', art_inc_iva) FROM mae_productos "
                                "WHERE empresa = 1 AND art_codigo = '") +
                    c.codigo + "'"),
              std::string(c.iva) + "|" + std::to_string(c.incluido));
  }
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', art_nombre, art_fam, art_gru, art_sub, art_presentacion, "
                  "art_costo, art_controlex, art_lote, art_can_min, art_can_max, art_pre_vta1, "
                  "art_pre_vta2, art_pre_vta3, crea_usuario) FROM mae_productos WHERE empresa = 1 "
                  "AND art_codigo = 'P1'"),
            "PRODUCTO|MED|ANTI|INY|FRASCO|1500.00|1|0|0.00|0.00|0.00|0.00|0.00|" + usuario_);
}

// No cell is checked: the family, group and subgroup go as read, their
// masters not consulted; a cost that is no number is 0; a blank code is a
// product's. Nothing is shown.
TEST_F(ImportarTavrellineTest, ProductsTakeTheirCellsAsReadAndShowNothing) {
  EXPECT_TRUE(
      productos({producto("C4", "EXCLUIDOS", -12.5), producto("C5", "EXCLUIDOS", 12.345),
                 producto("C6", "EXCLUIDOS", std::string("doce")),
                 producto("C7", "EXCLUIDOS", 1.2345e13), producto("C8", "EXCLUIDOS", 1.0, "OTRA"),
                 producto("C9", "EXCLUIDOS", 1.0, "MED", "NADA"),
                 producto("C10", "EXCLUIDOS", 1.0, "MED", "ANTI", "NADA"),
                 producto("C11", "EXCLUIDOS", 1.0, "ALI", "", ""), producto("", "EXCLUIDOS")})
          .empty());
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', art_codigo, art_costo, art_fam, art_gru, "
                  "art_sub) ORDER BY art_codigo) FROM mae_productos WHERE empresa = 1"),
            " 1500.00 MED ANTI INY,C10 1.00 MED ANTI NADA,C11 1.00 ALI  ,C4 12.50 MED ANTI INY,"
            "C5 12.34 MED ANTI INY,C6 0.00 MED ANTI INY,C7 345000000000.00 MED ANTI INY,C8 1.00 "
            "OTRA ANTI INY,C9 1.00 MED NADA INY,YA 7.00   ")
      << "the cost cut, not rounded, without sign and to its last twelve integer digits; the "
         "product already stored kept";
}

// A code the company has, stored before or by a row above, is refused by the
// table's key: the database report names the step and the run ends there,
// keeping the rows written before it.
TEST_F(ImportarTavrellineTest, ARepeatedProductCodeIsToldByTheDatabaseReportAndEndsTheRun) {
  struct Caso {
    const char* que;
    FilasLibro filas;
    const char* escritos;
  };
  const Caso casos[] = {
      {"stored before", {producto("R1"), producto("YA"), producto("R2")}, "R1,YA"},
      {"twice in the sheet", {producto("R1"), producto("R1"), producto("R2")}, "R1,YA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    root().execute("DELETE FROM mae_productos WHERE empresa = 1 AND art_codigo LIKE 'R%'");
    const auto m = productos(c.filas);
    ASSERT_EQ(m.size(), 1u) << soloRechazo(m);
    EXPECT_EQ(m[0].rfind("Se generó error en el Método PROCESAR-IMFORMACION", 0), 0u) << m[0];
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(art_codigo ORDER BY art_codigo) FROM mae_productos "
                    "WHERE empresa = 1"),
              c.escritos);
    EXPECT_EQ(valor("SELECT art_nombre FROM mae_productos WHERE empresa = 1 AND art_codigo = 'YA'"),
              "YA ESTABA");
  }
}

TEST_F(ImportarTavrellineTest, ProductTextsAreCutAndTheRowsEndAtTheFirstBlankFamily) {
  FilasLibro filas = {producto(std::string(25, 'C'), "EXCLUIDOS", 1.0, "MED", "ANTI", "INY",
                               std::string(120, 'N'), std::string(22, 'K')),
                      producto("D2", "GRAVADOS 10%", 1.0, "", "", ""),
                      producto("D3", "EXCLUIDOS", 1.0, "MED", "", "")};
  EXPECT_TRUE(productos(filas).empty());
  EXPECT_EQ(valor("SELECT CONCAT(CHAR_LENGTH(art_nombre), '|', art_presentacion) FROM "
                  "mae_productos WHERE empresa = 1 AND art_codigo = '" +
                  std::string(20, 'C') + "'"),
            "100|" + std::string(20, 'K'));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1 AND art_codigo LIKE 'D%'"),
            0);
  // A later run's row takes nothing of the earlier one's.
  EXPECT_TRUE(
      productos({producto("E1", "EXCLUIDOS", std::string(), "ALI", "", "", "", "")}).empty());
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', art_nombre, art_gru, art_sub, art_presentacion, "
                  "art_costo) FROM mae_productos WHERE empresa = 1 AND art_codigo = 'E1'"),
            "||||0.00");
}

TEST_F(ImportarTavrellineTest, ACancelledDialogWritesNothingAndShowsNothing) {
  const long long antes = contar("SELECT COUNT(*) FROM mae_productos");
  importarProductosTavrelline(*menu_);
  importarTercerosTavrelline(*menu_);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.dialogs.size(), 2u);
  EXPECT_EQ(h.dialogs[1].title, "Archivos para Importación Excel a Teskal Terceros");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos"), antes);
  EXPECT_FALSE(menu_->label("LblReg").visible());
}

// A row of the third parties workbook: id, check digit, name, kind, address,
// fax, telephones, department and municipality; column B and G not read.
std::vector<CeldaLibro> tercero(CeldaLibro id, const std::string& dv, const std::string& nombre,
                                const std::string& clase) {
  const CeldaLibro x = std::string("x");
  return {id,
          x,
          dv,
          nombre,
          clase,
          std::string("CRA 7 # 12-40"),
          x,
          std::string("6017000"),
          std::string("3001234567"),
          std::string("6017001"),
          std::string("11"),
          std::string("001")};
}

TEST_F(ImportarTavrellineTest, ThirdPartiesTakeTheirKindsColumnsAndCheckDigits) {
  struct Caso {
    CeldaLibro id;
    const char* nit;
    const char* dv;
    const char* clase;
    const char* esperado;  // clase|dv|regimen|rsocial|1apellido|1nombre
  };
  const Caso casos[] = {
      {900111222.0, "900111222", "1", "A", "31|1|C|CLINICA VETERINARIA SA||"},
      // A cédula's digit is 0 whatever the workbook says.
      {std::string("79555666"), "79555666", "9", "C", "13|0|||CLINICA|VETERINARIA"},
      {52666777.0, "52666777", "1", "a", "13|1|C||CLINICA|VETERINARIA"},
      // A blank digit is 0: none is computed.
      {1020333444.0, "1020333444", "", "X", "13|0|C||CLINICA|VETERINARIA"},
      {800444555.0, "800444555", "3", "", "13|3|C||CLINICA|VETERINARIA"},
  };
  FilasLibro filas;
  for (const Caso& c : casos)
    filas.push_back(tercero(c.id, c.dv, "CLINICA VETERINARIA SA", c.clase));
  EXPECT_TRUE(terceros(filas).empty());
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Terceros");
  for (const Caso& c : casos)
    EXPECT_EQ(valor(std::string("SELECT CONCAT_WS('|', TER_CLASE_NIT, TER_DV, TER_REGIMEN, "
                                "TER_RSOCIAL, TER_1APELLIDO, TER_1NOMBRE) FROM mae_terceros WHERE "
                                "TER_NIT = ") +
                    c.nit),
              c.esperado)
        << c.nit;
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', TER_NOMBRE, TER_DIR, TER_TEL, TER_TEL2, TER_FAX, "
                  "TER_PAIS, TER_DEPTO, TER_MUNI, TER_GRANCONTRIBUYENTE, crea_usuario) FROM "
                  "mae_terceros WHERE TER_NIT = 900111222"),
            "|CRA 7 # 12-40|3001234567|6017001|6017000|169|11|001|0|" + usuario_)
      << "no display name";
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', TER_NOMBRE, TER_2APELLIDO, TER_2NOMBRE) FROM mae_terceros "
                  "WHERE TER_NIT = 52666777"),
            "|SA|");
}

TEST_F(ImportarTavrellineTest, APersonsNameIsSplitInFourAtSingleBlanks) {
  const std::string w70(70, 'L');
  struct Caso {
    double id;
    std::string nombre;
    const char* partes;  // 1apellido|1nombre|2apellido|2nombre
  };
  const Caso casos[] = {
      {900111222, "PEREZ", "PEREZ|||"},
      {52666777, "PEREZ  GOMEZ", "PEREZ||GOMEZ|"},
      {1020333444, "PEREZ ANA GOMEZ LUISA MARIA", "PEREZ|ANA|GOMEZ|LUISA"},
      {800444555, w70 + " ANA", nullptr},
      // Its first part ends at the cell's 120th character: the split stops.
      {900222333, std::string(119, 'M') + " ANA", nullptr},
      {900333444, "MUÑOZ ÍÑIGO", "MUÑOZ|ÍÑIGO||"},
  };
  FilasLibro filas;
  for (const Caso& c : casos) filas.push_back(tercero(c.id, "", c.nombre, "N"));
  EXPECT_TRUE(terceros(filas).empty());
  auto partes = [&](double id) {
    return valor(
        "SELECT CONCAT_WS('|', TER_1APELLIDO, TER_1NOMBRE, TER_2APELLIDO, TER_2NOMBRE) "
        "FROM mae_terceros WHERE TER_NIT = " +
        std::to_string(static_cast<long long>(id)));
  };
  for (const Caso& c : casos)
    if (c.partes) {
      EXPECT_EQ(partes(c.id), c.partes) << c.nombre;
    }
  EXPECT_EQ(partes(800444555), std::string(60, 'L') + "|ANA||");
  EXPECT_EQ(partes(900222333), std::string(60, 'M') + "|||") << "no earlier row's parts";
  EXPECT_EQ(valor("SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = 1020333444"), "")
      << "no display name";
}

// Every row is a new one, taken as read: a digit other than the authority's,
// a blank one (0, none computed) and an id cut to its 14 characters go in;
// nothing after the blank id is read. An id of 0, the documents' "no third
// party", is listed and the run goes on.
TEST_F(ImportarTavrellineTest, ThirdPartiesGoAsReadAndAnIdOfZeroIsListed) {
  FilasLibro filas = {
      tercero(900111222.0, "7", "DIGITO DEL LIBRO", "A"),  // not the authority's 1: taken
      tercero(std::string("1234567890123456"), "4", "CATORCE CIFRAS", "A"),
      tercero(std::string("0"), "1", "SIN NUMERO", "A"),
      tercero(900333444.0, "0", "BIEN", "A"),
      tercero(900444666.0, "", "SIN DIGITO EN EL LIBRO", "A"),
      tercero(std::string(), "", "FIN", "A"),
      tercero(800444555.0, "3", "DESPUES DEL FIN", "A"),
  };
  EXPECT_EQ(soloRechazo(terceros(filas)),
            "Revise estas filas:\nFila 10: El número de identificación 0 no es válido\n");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(TER_NIT, ' ', TER_DV, ' ', TER_RSOCIAL) ORDER BY "
                  "TER_NIT) FROM mae_terceros WHERE TER_NIT <> 811000111 AND TER_NIT IN " +
                  std::string(kNits)),
            "900111222 7 DIGITO DEL LIBRO,900333444 0 BIEN,900444666 0 SIN DIGITO EN EL LIBRO,"
            "12345678901234 4 CATORCE CIFRAS");
}

// Nothing is looked up or checked first: an id the master holds (stored
// before, by the row above or by a first run of the same workbook), an id
// or a check digit the columns cannot hold, is the database's refusal, told
// by its report under the import's step; the run ends there, the rows before
// it kept.
TEST_F(ImportarTavrellineTest, ARowTheDatabaseRefusesIsToldByItsReportAndEndsTheRun) {
  struct Caso {
    const char* que;
    std::vector<CeldaLibro> fila;
  };
  const Caso casos[] = {
      {"stored before", tercero(811000111.0, "1", "OTRO NOMBRE", "A")},
      {"twice in the sheet", tercero(900111222.0, "1", "OTRA VEZ", "A")},
      {"id with a hyphen", tercero(std::string("90022233-3"), "", "CON GUION", "A")},
      {"check digit a letter", tercero(900111333.0, "X", "SIN DIGITO", "A")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900111222, 900111333, 900333444)");
    const auto m = terceros({tercero(900111222.0, "1", "PRIMERO", "A"), c.fila,
                             tercero(900333444.0, "0", "DESPUES", "A")});
    ASSERT_EQ(m.size(), 1u) << soloRechazo(m);
    EXPECT_EQ(m[0].rfind("Se generó error en el Método PROCESAR-IMFORMACION", 0), 0u) << m[0];
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(TER_NIT, ' ', TER_RSOCIAL, TER_NOMBRE) ORDER BY "
                    "TER_NIT) "
                    "FROM mae_terceros WHERE TER_NIT IN (811000111, 900111222, 900111333, "
                    "900333444)"),
              "811000111 YA REGISTRADO,900111222 PRIMERO");
  }
  const long long antes = contar("SELECT COUNT(*) FROM mae_terceros");
  EXPECT_EQ(soloRechazo(terceros({tercero(900111222.0, "1", "PRIMERO", "A")}))
                .rfind("Se generó error en el Método PROCESAR-IMFORMACION", 0),
            0u)
      << "a second run";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_terceros"), antes);
}

TEST_F(ImportarTavrellineTest, AFailureStopsTheThirdPartiesKeepingTheEarlierOnes) {
  root().execute(
      "CREATE TRIGGER mae_terceros_falla BEFORE INSERT ON mae_terceros FOR EACH ROW BEGIN IF "
      "NEW.TER_NIT = 900222333 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de "
      "prueba'; END IF; END");
  const auto m =
      terceros({tercero(900111222.0, "1", "PRIMERO", "A"), tercero(900222333.0, "5", "FALLA", "A"),
                tercero(900333444.0, "0", "TERCERO", "A")});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("PROCESAR-IMFORMACION"), std::string::npos) << m[0];
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(TER_NIT) FROM mae_terceros WHERE TER_NIT IN (900111222, "
                  "900222333, 900333444)"),
            "900111222");
}

TEST_F(ImportarTavrellineTest, TheDemosTavrellineWorkbooksImport) {
  const std::string demo = std::string(ERP_TESTDATA) + "/../../db/demo/importar/";
  const std::string nits = "(900880001, 1018880002, 900880003)";
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN " + nits);
  h.files.push_back(demo + "terceros_tavrelline.xlsx");
  importarTercerosTavrelline(*menu_);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(TER_NIT, '-', TER_DV, ' ', TER_RSOCIAL, "
                  "TER_1APELLIDO) ORDER BY "
                  "TER_NIT) FROM mae_terceros WHERE TER_NIT IN " +
                  nits),
            "900880001-7 CLINICA VETERINARIA EL ARCA SAS,900880003-1 AGROPECUARIA LOS ANDES "
            "LTDA,1018880002-0 ROJAS");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN " + nits);
}

}  // namespace
}  // namespace teskal::erp
