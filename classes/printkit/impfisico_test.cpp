/*
 * The tests print stored stock counts by invoking IMPFISICO by name on the fixture's object, then
 * compare the file it leaves. The database rows go in once for the suite and the tests only read
 * them, so the tests do not depend on one another's order. A test calls imprimir for the path,
 * then either recortadas, to compare lines with their padding, or registros, to compare records
 * without it. The last test calls the method directly, because it needs to see what a failed call
 * leaves in the path field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/printkit/impven_comun.h"
#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// A count of company 1 over two warehouses, the first of code 0: products
// with and without their family masters, one gone from the product master
// (left off the sheet), a count beyond eleven integer digits.
class ImpFisico : public ImpVenTest {
 protected:
  // The base set-up must run first: company 1 itself is not inserted here, only the rows that hang
  // from it.
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    // The names tell whether a warehouse record was written: 'SUR' is expected on the sheet as
    // code 0002, 'GENERAL' of code 0 never.
    c.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 0, 'GENERAL'), "
        "(1, 2, 'SUR')");
    // F1, G1 and S1 are the only family masters. X30 points to F9 and to a blank group and
    // subgroup, so none of its three names can be found.
    c.execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'F1', 'BEBIDAS')");
    c.execute("INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (1, 'G1', 'CALIENTES')");
    c.execute("INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (1, 'S1', 'GRANO')");
    // The first name has 51 characters, to go past the 40 of its column. ACEITE comes before CAFE
    // by name although its code X30 comes after B20, so the order by family and the order by name
    // give different sheets.
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_presentacion, art_fam, "
        "art_gru, art_sub) VALUES "
        "(1, 'B10', 'AROMATICA DE FRUTAS SURTIDAS CAJA POR VEINTE SOBRES', 'CAJA', 'F1', 'G1', "
        "'S1'), (1, 'B20', 'CAFE EN GRANO', 'KILO', 'F1', 'G1', 'S1'), "
        "(1, 'X30', 'ACEITE', 'LITRO', 'F9', '', '')");
    // Count 71 gets no lines below, which makes it the case of a count that exists but is empty.
    c.execute(
        "INSERT INTO movinv_cab_fis (cab_id, empresa, fis_fecha) VALUES "
        "(70, 1, '2024-06-28'), (71, 1, '2024-06-29')");
    c.execute(
        "INSERT INTO movinv_det_fis (det_id, cab_id, fis_bod, fis_codigo, fis_saldo, fis_c1, "
        "fis_c2, fis_c3, fis_c4, fis_consolida, fis_diferencia, fis_concepto) VALUES "
        "(701, 70, 2, 'B20', 12.5, 10, 0, 0, 0, 10, -2.5, 'Bolsa rota'), "
        "(702, 70, 2, 'X30', 0, 1, 0, 0, 0, 1, 1, ''), "
        "(703, 70, 0, 'B20', -3, 0, 0, 0, 0, 0, 3, ''), "
        "(704, 70, 0, 'B10', 0, 123456789012.5, 0, 0, 0, 123456789012.5, 123456789012.5, ''), "
        "(705, 70, 0, 'Z99', 4, 4, 0, 0, 0, 4, 0, 'Descontinuado')");
  }

  // Runs one print and gives the path of its file. The arguments go in the order connection,
  // company, count, option and path, the last being filled by the method.
  std::string imprimir(long long cab, const std::string& opcion) {
    Text<200> conexion(connectionText());
    Digits<9> empresa;
    empresa = 1;
    Digits<11> id;
    id = cab;
    Text<1> op(opcion);
    obj->invoke("IMPFISICO", {conexion, empresa, id, op, kwd});
    return kwd.trimmed();
  }

  // The file's lines, each without the blanks after its last bar.
  static std::vector<std::string> recortadas(const std::string& ruta) {
    std::vector<std::string> out = lineas(ruta);
    // On a line of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased and an empty string stays.
    for (auto& l : out) l.erase(l.find_last_not_of(' ') + 1);
    return out;
  }

  Text<256> kwd;
};

// A value set to the right in the 18 places of a quantity column: "-3.00000" has 8 characters and
// gets ten blanks before it. The value must not be longer than 18, since the subtraction is
// unsigned.
std::string q(const std::string& valor) { return std::string(18 - valor.size(), ' ') + valor; }

// The expected family record: three levels, each a code of 20 and a name of 50, with the blanks
// kept because the caller compares whole lines.
std::string familia(const char* fam, const char* fn, const char* gru, const char* gn,
                    const char* sub, const char* sn) {
  return "|familia|" + impven::ancho(fam, 20) + "|" + impven::ancho(fn, 50) + "|" +
         impven::ancho(gru, 20) + "|" + impven::ancho(gn, 50) + "|" + impven::ancho(sub, 20) + "|" +
         impven::ancho(sn, 50) + "|";
}

TEST_F(ImpFisico, SheetByFamilyGivesEveryWarehouseAndFamilyItsRecord) {
  const std::vector<std::string> l = recortadas(imprimir(70, "1"));
  // Stops the test here if the count differs, since the lines below are read by index. The twelve
  // are template, company, date, family, two products, warehouse, family, product, family, product
  // and footer.
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVFISICO1.KWX");
  // The 21 characters are the record's name and the company code in eleven digits; the rest of the
  // company's data is not compared.
  EXPECT_EQ(l[1].substr(0, 21), "|EMPRESA|00000000001|");
  EXPECT_EQ(l[2], "|FECHA|2024/06/28|");
  // Warehouse 0 comes first and gets no warehouse record (the one before the
  // first is 0); the product gone from the master is not on the sheet; the
  // warehouse still opens with its family.
  const std::string bebidas = familia("F1", "BEBIDAS", "G1", "CALIENTES", "S1", "GRANO");
  EXPECT_EQ(l[3], bebidas);
  const std::string cero = q("0.00000");
  // Name cut at 40; a count past eleven integer digits keeps its lowest
  // eleven.
  EXPECT_EQ(l[4], "|DETALLE1|" + impven::ancho("B10", 20) + "|" +
                      "AROMATICA DE FRUTAS SURTIDAS CAJA POR VE|" + impven::ancho("CAJA", 20) +
                      "|" + cero + "|" + " 23456789012.50000|" + cero + "|" + cero + "|" + cero +
                      "|" + " 23456789012.50000| 23456789012.50000|" + std::string(255, ' ') + "|");
  // The seven quantities are the balance, the four counts, the consolidated count and the
  // difference. A blank concept still takes its 255 places.
  EXPECT_EQ(l[5], "|DETALLE1|" + impven::ancho("B20", 20) + "|" +
                      impven::ancho("CAFE EN GRANO", 40) + "|" + impven::ancho("KILO", 20) + "|" +
                      q("-3.00000") + "|" + cero + "|" + cero + "|" + cero + "|" + cero + "|" +
                      cero + "|" + q("3.00000") + "|" + std::string(255, ' ') + "|");
  // The second warehouse repeats the family it shares with the first.
  EXPECT_EQ(l[6], "|bodega|0002|" + impven::ancho("SUR", 50) + "|");
  // A change of warehouse forces a family record even when the family stays the same, so the
  // reader of the second warehouse is not left without a heading.
  EXPECT_EQ(l[7], bebidas);
  EXPECT_EQ(l[8], "|DETALLE1|" + impven::ancho("B20", 20) + "|" +
                      impven::ancho("CAFE EN GRANO", 40) + "|" + impven::ancho("KILO", 20) + "|" +
                      q("12.50000") + "|" + q("10.00000") + "|" + cero + "|" + cero + "|" + cero +
                      "|" + q("10.00000") + "|" + q("-2.50000") + "|" +
                      impven::ancho("Bolsa rota", 255) + "|");
  // A family without its masters is named by stars.
  EXPECT_EQ(l[9], familia("F9", "***", "", "****", "", "*****"));
  // The first 31 characters are enough to show that X30 comes under its own family, after B20.
  EXPECT_EQ(l[10].substr(0, 31), "|DETALLE1|" + impven::ancho("X30", 20) + "|");
  EXPECT_EQ(l[11].rfind("|PIEDEPAG|", 0), 0u);
  // The footer must carry something between its bars, but what it carries is not compared.
  EXPECT_GT(l[11].size(), std::string("|PIEDEPAG||").size());
}

// The option picks the template and the layout apart: option 3 uses the template of option 1, yet
// its sheet has no family records.
TEST_F(ImpFisico, OtherOptionsListByNameWithoutFamilies) {
  struct Caso {
    const char* opcion;
    const char* plantilla;
  };
  for (const Caso& c :
       {Caso{"2", "INVFISICO2"}, Caso{"3", "INVFISICO1"}, Caso{"7", "INVFISICO7"}}) {
    // Names the option in any failure inside the loop.
    SCOPED_TRACE(c.opcion);
    std::vector<std::string> r = registros(imprimir(70, c.opcion));
    std::vector<std::string> secciones;
    // The template line has no bar, so find gives npos and the whole line is kept. That is why the
    // expected list opens with the full template text and not with a short name.
    for (const auto& x : r) secciones.push_back(x.substr(0, x.find('|')));
    EXPECT_EQ(r[0], std::string("TEMPLATE=REPORTES\\") + c.plantilla + ".KWX");
    EXPECT_EQ(secciones,
              (std::vector<std::string>{"TEMPLATE=REPORTES\\" + std::string(c.plantilla) + ".KWX",
                                        "EMPRESA", "FECHA", "DETALLE1", "DETALLE1", "bodega",
                                        "DETALLE1", "DETALLE1", "PIEDEPAG"}));
    // By product name inside each warehouse.
    EXPECT_EQ(r[3].substr(0, 13), "DETALLE1|B10|");
    EXPECT_EQ(r[4].substr(0, 13), "DETALLE1|B20|");
    // ACEITE goes before CAFE EN GRANO here, while the sheet by family has these two the other way
    // round.
    EXPECT_EQ(r[6].substr(0, 13), "DETALLE1|X30|");
    EXPECT_EQ(r[7].substr(0, 13), "DETALLE1|B20|");
  }
}

TEST_F(ImpFisico, CountWithoutLinesGivesTheShortSheet) {
  // Count 71 has a header without lines and 999 has no header; both must give the same sheet.
  for (long long cab : {71LL, 999LL}) {
    SCOPED_TRACE(cab);
    std::vector<std::string> r = registros(imprimir(cab, "1"));
    // Three records mean that the date is left out too, even for count 71, whose header has one.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\INVFISICO1.KWX");
    EXPECT_EQ(r[1].rfind("EMPRESA|00000000001|", 0), 0u);
    EXPECT_EQ(r[2].rfind("PIEDEPAG|", 0), 0u);
  }
}

TEST_F(ImpFisico, FailureLeavesNoFileAndBlankPath) {
  Text<200> conexion(connectionText());
  Digits<9> empresa;
  empresa = 77;  // no such company
  Digits<11> id;
  id = 70;
  Text<1> op("1");
  // Old content in the path field, so that finding it blank after the failure proves the method
  // cleared it.
  kwd = "resto de otra llamada";
  EXPECT_THROW(obj->invoke("IMPFISICO", {conexion, empresa, id, op, kwd}), objects::ObjectError);
  EXPECT_TRUE(kwd.isBlank());
  EXPECT_EQ(archivos(), 0u);

  // Back to a company that exists, so that the option is the only wrong argument in the second
  // call.
  empresa = 1;
  Text<1> mala("X");
  EXPECT_THROW(obj->invoke("IMPFISICO", {conexion, empresa, id, mala, kwd}), objects::ObjectError);
  EXPECT_EQ(archivos(), 0u);
}

}  // namespace
}  // namespace teskal::printkit::testing
