// The barcode labels run headless from the reports form: the format chosen
// from those found in REPORTES (none, or a path, refused), the logo
// record, the labels per product and per line filled across products, the
// barcode or the product's code, and the edited price.
#include "common/session/session_records.h"
#include "erp/reports/listados/listados_fixture.h"
#include "platform/records/cp1252.h"

namespace teskal::erp::reports::testing {
namespace {

const std::string kM = "\xAC";  // "¬" as the file has it (Windows-1252)

class ListadosBarrasTest : public ListadosBase {
 protected:
  void SetUp() override {
    ListadosBase::SetUp();
    const fs::path carpeta = folder() / "programa";
    fs::create_directories(carpeta / "REPORTES");
    for (const char* n : {"MAEBAR ETIQ.KWX", "MAEBAR01.KWX", "MAEBAR..KWX"})
      std::ofstream(carpeta / "REPORTES" / n) << "page size=letter\n";
    linkagePathTeskal().ruta = carpeta.string();
  }
  // The title with the family chosen, the format, the counts.
  void etiquetas(const std::string& fam, const char* formato, const char* porProducto,
                 const char* porLinea) {
    clic(*f, "Productos - Códigos de Barras");
    elegirEntrada("CboFam", fam);
    elegirEntrada("CboGru", "");
    elegirEntrada("CboSub", "");
    if (*formato) elegir("CboFormato", formato);
    forms::headless::type(*f, "TxtNumIni", porProducto);
    forms::headless::type(*f, "TxtNumFin", porLinea);
  }
  static std::string celda(const std::string& cod, const std::string& barras,
                           const std::string& nombre, const std::string& precio,
                           const std::string& sub) {
    const std::string n = enAncho(nombre, 60);
    return enAncho(cod, 20) + kM + enAncho(barras, 20) + kM + n.substr(0, 30) + kM + n.substr(30) +
           kM + std::string(15 - precio.size(), ' ') + precio + kM + enAncho(sub, 30) + kM;
  }
  static std::size_t etiquetasDe(const std::string& linea) { return (linea.size() - 9) / 151; }
};

TEST_F(ListadosBarrasTest, LabelsLaidAcrossProducts) {
  // 3 products, 1 each, 2 to a line: two lines, the second with one label.
  etiquetas("FAB", "MAEBAR ETIQ.KWX", "1", "2");
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  h.messages.clear();
  auto l = compararConDorado("maebar_fab.kwd");
  ASSERT_EQ(l.size(), 4u);
  // The format up to its first blank, as it stands: no extension added.
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAEBAR");
  EXPECT_EQ(l[1], kM + "logoemp" + kM + "/srv/teskal/logos/andina.jpg" + kM);
  EXPECT_EQ(l[2], kM + "detalle" + kM + celda("F1", "F1", "Jugo fabricado", "$9,800", "") +
                      celda("K1", "KIT-0001", "Kit de bienvenida", "$45,000", "Sobre"));
  // A blank barcode prints the product's code; $0.
  EXPECT_EQ(l[3], kM + "detalle" + kM + celda("K2", "K2", "Kit sin armar", "$0", "Sobre"));

  struct Caso {
    const char* porProducto;
    const char* porLinea;
    std::vector<std::size_t> lineas;  // labels on each line
  };
  const Caso casos[] = {
      {"3", "2", {2, 2, 2, 2, 1}},  // a product's third label shares a line with the next's
      {"0", "0", {1, 1, 1}},        // 0 means 1
      {"2", "12", {2, 2, 2}},       // the last digit counts
      {"4", "7", {4, 4, 4}},        // four labels at most on a line
      {"", "abc", {1, 1, 1}},       // blank or not a number: 1
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.porProducto) + "/" + c.porLinea);
    etiquetas("FAB", "MAEBAR01.KWX", c.porProducto, c.porLinea);
    f->generar();
    EXPECT_TRUE(h.messages.empty());
    h.messages.clear();
    const auto kwd = archivos();
    ASSERT_EQ(kwd.size(), 1u);
    const auto r = lineas(leer(kwd[0]));
    EXPECT_EQ(llamada(), "[" + kwd[0].string() + "]\n");
    fs::remove(kwd[0]);
    fs::remove(folder() / "llamada.txt");
    EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\MAEBAR01.KWX");
    std::vector<std::size_t> n;
    for (std::size_t i = 2; i < r.size(); ++i) n.push_back(etiquetasDe(r[i]));
    EXPECT_EQ(n, c.lineas);
  }
  // The numeric box keeps the focus until it holds a number.
  forms::headless::type(*f, "TxtNumFin", "2");
  // The price: $1,234,567 (cents cut); one product chosen in name order.
  etiquetas("", "MAEBAR01.KWX", "1", "2");
  forms::headless::click(*f, "OptProdNom");
  elegir("CboProd", "Gaseosa");
  f->generar();
  h.messages.clear();
  l = compararConDorado("maebar_producto.kwd");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[2], kM + "detalle" + kM +
                      celda("P1", "7701234000017",
                            "Gaseosa cola en lata de trescientos cincuenta mililitros",
                            "$1,234,567", "Lata"));
  // A name with an accent: the code still stands at its characters 104-123.
  etiquetas("", "MAEBAR01.KWX", "1", "2");
  forms::headless::click(*f, "OptProdNom");
  elegir("CboProd", "Jabón");
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  h.messages.clear();
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const auto r = lineas(leer(kwd[0]));
  ASSERT_EQ(r.size(), 3u);
  // Read back from the file's code page; the name's halves are 30 characters each.
  EXPECT_EQ(records::decode1252(r[2]), "¬detalle¬" + enAncho("P2", 20) + "¬" + enAncho("P2", 20) +
                                           "¬" + enAncho("Jabón de tocador", 30) + "¬" +
                                           std::string(30, ' ') + "¬" + std::string(9, ' ') +
                                           "$2,500¬" + enAncho("Barra", 30) + "¬");
}

TEST_F(ListadosBarrasTest, AFormatMustBeChosenAndNameAFileOfReportes) {
  for (const char* formato : {"", "../COMFAC.KWX", "REPORTES\\..\\COMFAC.KWX", "a/MAEBAR01.KWX"}) {
    SCOPED_TRACE(formato);
    etiquetas("FAB", "", "1", "2");
    // None chosen (the title leaves none), or a name that would lead the
    // report program out of REPORTES, which no person can choose.
    if (*formato) forms::headless::setup::text(f->combo("CboFormato"), formato);
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Debe seleccionar un formato para la impresión");
    EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida parámetros para informes");
    EXPECT_EQ(h.messages[0].style, 16);
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  }
  // Two points in a row inside a name of the folder: that file.
  etiquetas("FAB", "MAEBAR..KWX", "1", "2");
  EXPECT_EQ(correr()[0], "TEMPLATE=REPORTES\\MAEBAR..KWX");
  // No product within the filter: the message, no file.
  etiquetas("ASE", "MAEBAR01.KWX", "1", "2");
  elegir("CboGru", "GAS");
  sinRegistrosConPrograma();
}

}  // namespace
}  // namespace teskal::erp::reports::testing
