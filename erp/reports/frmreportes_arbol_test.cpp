// The report tree: families, sub-families and titles by the user's rights and
// the company's kind and accounting framework.
#include <algorithm>
#include <filesystem>
#include <set>

#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/frmreportes_fixture.h"
#include "platform/forms/fixed_today.h"

namespace teskal::erp::reports::testing {
namespace {

// The tree is filled once, while the form opens, so each test sets the user, the company and the
// rights rows before abrir(), and opens a new form to see a change. The helpers then read the
// finished tree back as plain texts.
class ArbolTest : public ReportesTest {
 protected:
  // A user of kind "U" granted every option of the reports but those given
  // ("R2" a family, "R2/1" a sub-family or group of titles).
  void usuarioSin(const std::set<std::string>& negadas) {
    // The rights check passes at once for a user whose kind is not "U"; without that kind the rows
    // below would not matter.
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "U";
    const std::pair<const char*, const char*> opciones[] = {
        {"R1", ""},  {"R2", ""}, {"R2", "1"}, {"R2", "2"}, {"R2", "3"}, {"R2", "4"},
        {"R2", "5"}, {"R3", ""}, {"R3", "1"}, {"R3", "2"}, {"R3", "3"}, {"R3", "4"},
        {"R4", ""},  {"R5", ""}, {"R6", ""},  {"R6", "1"}, {"R9", ""},  {"R9", "1"}};
    for (auto [a, b] : opciones) {
      // The pair {"R2", "1"} is named "R2/1" and {"R2", ""} is named "R2". Refusing "R2" therefore
      // leaves out the family's own row alone: its sub-options stay granted, and its branches
      // vanish because a refused family is skipped whole.
      const std::string nombre = *b ? std::string(a) + "/" + b : std::string(a);
      if (negadas.contains(nombre)) continue;
      // Rows are added to whatever the table already holds, so a caller that runs this more than
      // once must empty the table first.
      root().execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, 'ana', "
          "'op', ?, ?)",
          {kEmpresa, a, b});
    }
  }

  // Top-level and second-level texts of the tree, the second indented.
  static std::vector<std::string> ramas(const FrmReportes& f) {
    std::vector<std::string> r;
    // Titles are told apart by the 'T' in their key, as in "F2.S1.T3"; what remains is a family
    // ("F2") or a sub-family ("F2.S1"). The two leading blanks keep the level visible in a flat
    // list.
    for (const auto& n : f.tree("TvReportes").nodes())
      if (!esClaveDeTitulo(n.key)) r.push_back((n.parent.empty() ? "" : "  ") + n.text);
    return r;
  }
  // Gives direct children in tree order, which may be titles or sub-families.
  static std::vector<std::string> hijos(const FrmReportes& f, const std::string& familia) {
    std::vector<std::string> r;
    const auto& t = f.tree("TvReportes");
    for (const auto& k : t.children(clave(f, familia))) r.push_back(t.node(k)->text);
    return r;
  }
  // Matches the exact text at any level, so it cannot tell a sub-family from a title of the same
  // name, such as "Cuentas por Pagar".
  static bool hay(const FrmReportes& f, const std::string& texto) {
    const auto& ns = f.tree("TvReportes").nodes();
    return std::any_of(ns.begin(), ns.end(), [&](const auto& n) { return n.text == texto; });
  }
};

// Compared as a whole, so order counts too. This is the tree of the fixture's company, which gets
// neither the NIIF group nor the third-party income family.
const std::vector<std::string> kRamasCompletas = {
    "Informes de Maestros",
    "Reportes de Contabilidad",
    "  Informes de Movimiento Contable",
    "  Informes Financieros",
    "  Informes Tributarios",
    "  Libros Oficiales",
    "Reportes de Tesorería",
    "  Consecutivos de Comprobantes",
    "  Control de Efectivos",
    "  Cuentas por Cobrar",
    "  Cuentas por Pagar",
    "Reportes de inventarios",
    "Reportes de Ventas",
    "Reportes de Producción",
    "Reportes de Presupuestos",
    "Reportes de Créditos",
};

TEST_F(ArbolTest, AnAdministratorSeesEveryBranchTheCompanyAllows) {
  // With no rights row left, a full tree shows that the administrator's branches do not depend on
  // grants.
  root().execute("DELETE FROM usu_permisos");
  auto f = abrir();
  EXPECT_EQ(ramas(*f), kRamasCompletas);
  EXPECT_EQ(f->tree("TvReportes").selectedKey(), clave(*f, "Informes de Maestros"));
  // 16 families and sub-families, as listed above, plus 104 titles.
  EXPECT_EQ(f->tree("TvReportes").nodeCount(), 16 + 104);
  EXPECT_EQ(f->caption(), "Generación de Informes - " + linkageEmpresa().nombre.str() +
                              linkageEmpresa().texto.str());
  // Pictures: families 1,2,4; ordinary titles 3,3,3; budget and credit titles 1,2,4.
  const auto* fam = f->tree("TvReportes").node(clave(*f, "Reportes de Ventas"));
  EXPECT_EQ(std::tuple(fam->image, fam->selectedImage, fam->expandedImage), std::tuple(1, 2, 4));
  const auto* t = f->tree("TvReportes").node(clave(*f, "Balance General"));
  EXPECT_EQ(std::tuple(t->image, t->selectedImage, t->expandedImage), std::tuple(3, 3, 3));
  const auto* p = f->tree("TvReportes").node(clave(*f, "Movimientos Diarios"));
  EXPECT_EQ(std::tuple(p->image, p->selectedImage, p->expandedImage), std::tuple(1, 2, 4));
  // They come from the image list: four 24-pixel pictures, light grey clear.
  const auto& lista = f->tree("TvReportes").images();
  EXPECT_EQ(std::filesystem::path(lista.strip).filename(), "informes_arbol.png");
  EXPECT_EQ(lista.size, 24);
  EXPECT_EQ(lista.transparent, 0xC0C0C0u);
}

// Before a report is chosen the pickers keep the form's own date; a
// title's step sets them.
TEST_F(ArbolTest, TheDatesStartOnTheFormsOwnDate) {
  // A day unlike the expected one: a picker that followed the clock would show 2025/03/18.
  forms::fixToday({2025, 3, 18});
  auto f = abrir();
  for (const char* p : {"DTPicker1", "DTPicker2", "DTPicker3"})
    EXPECT_EQ(f->datePicker(p).date().text(), "2011/01/04") << p;
}

TEST_F(ArbolTest, AUserOfKindUSeesOnlyWhatIsGranted) {
  struct Caso {
    std::set<std::string> negadas;
    std::vector<std::string> faltan;  // branches missing from the full tree
    std::vector<std::string> presentes;
  };
  // Refusing "R9/1" removes no branch, since that option governs the credit family's titles and
  // not its node. Refusing all five "R2" sub-options takes away just four branches, the ones this
  // company has.
  const Caso casos[] = {
      {{}, {}, {"Cuentas Contables", "Préstamos otorgados"}},
      {{"R1"}, {"Informes de Maestros"}, {}},
      {{"R2"},
       {"Reportes de Contabilidad", "  Informes de Movimiento Contable", "  Informes Financieros",
        "  Informes Tributarios", "  Libros Oficiales"},
       {}},
      {{"R2/1", "R2/2", "R2/3", "R2/4", "R2/5"},
       {"  Informes de Movimiento Contable", "  Informes Financieros", "  Informes Tributarios",
        "  Libros Oficiales"},
       {"Reportes de Contabilidad"}},
      {{"R3/4"}, {"  Cuentas por Pagar"}, {"Saldo de Cuentas por Cobrar"}},
      {{"R4"}, {"Reportes de inventarios"}, {}},
      {{"R6"}, {"Reportes de Presupuestos"}, {}},
      {{"R9/1"}, {}, {"Reportes de Créditos"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.negadas.empty() ? "todo" : *c.negadas.begin());
    // Grants from the previous case would otherwise still allow what this one refuses.
    root().execute("DELETE FROM usu_permisos");
    usuarioSin(c.negadas);
    auto f = abrir();
    std::vector<std::string> esperadas;
    // The expected list is the full one minus the missing branches, so a branch lost or added by
    // mistake fails the case as well.
    for (const auto& r : kRamasCompletas)
      if (std::find(c.faltan.begin(), c.faltan.end(), r) == c.faltan.end()) esperadas.push_back(r);
    EXPECT_EQ(ramas(*f), esperadas);
    for (const auto& p : c.presentes) EXPECT_TRUE(hay(*f, p)) << p;
    f->close();
  }
}

TEST_F(ArbolTest, RefusedTitleGroupsLeaveTheirFamilyEmpty) {
  usuarioSin({"R6/1", "R9/1"});
  // This kind brings in the third-party income family, checked last.
  linkageEmpresa().tipo = "zaraveva";
  auto f = abrir();
  EXPECT_TRUE(hijos(*f, "Reportes de Presupuestos").empty());
  EXPECT_TRUE(hijos(*f, "Reportes de Créditos").empty());
  // The travel family hangs on the budget family's own option only.
  EXPECT_EQ(hijos(*f, "Reportes de Ingresos Para Terceros"),
            std::vector<std::string>{"Detalle Ingesos para Terceros"});
}

TEST_F(ArbolTest, EverythingRefusedLeavesProductionAndNothingSelected) {
  linkageUsuario().tipo = "U";
  // The company's kind would allow the third-party income family; it stays hidden because the
  // budget family it follows is refused.
  linkageEmpresa().tipo = "zaraveva";
  auto f = abrir();
  EXPECT_EQ(ramas(*f), std::vector<std::string>{"Reportes de Producción"});
  EXPECT_EQ(hijos(*f, "Reportes de Producción"),
            (std::vector<std::string>{"Resumen Entradas de Producción",
                                      "Resumen Consumos en Producción"}));
  // Opening selects the first family when it is shown, and no other takes its place when it is
  // refused.
  EXPECT_EQ(f->tree("TvReportes").selectedKey(), "");
}

TEST_F(ArbolTest, TheNiifGroupNeedsTheNiifFramework) {
  // The framework must match exactly: lower case fails, and so does "NIIFX", which merely begins
  // with the right letters.
  for (auto [marco, hayNiif] : {std::pair{"NIIF", true}, std::pair{"PCGA", false},
                                std::pair{"niif", false}, std::pair{"NIIFX", false}}) {
    SCOPED_TRACE(marco);
    linkageEmpresa().tipo_ctb = marco;
    auto f = abrir();
    EXPECT_EQ(hay(*f, "Informes NIIF"), hayNiif);
    if (hayNiif) {
      EXPECT_EQ(hijos(*f, "Informes NIIF").size(), 6u);
    }
    f->close();
  }
}

TEST_F(ArbolTest, CompanyKindsAddTheirSalesTitles) {
  // Read from the catalogue, so a new unconditional sales title needs no change here. Were the
  // family not found, the empty list would fail the comparisons below.
  const std::vector<std::string> base = [] {
    for (const auto& fam : arbolReportes())
      if (std::string_view(fam.texto) == "Reportes de Ventas") {
        std::vector<std::string> r;
        for (const auto& t : fam.titulos)
          if (t.condicion == Condicion::Ninguna) r.push_back(t.texto);
        return r;
      }
    return std::vector<std::string>{};
  }();
  struct Caso {
    const char* tipo;
    std::vector<std::string> extra;
    bool ingresos;
  };
  // Kinds are compared whole and by case: "Quorvantis" adds two titles, while "quorvantis" and
  // "Quorvantis SA" add none.
  const Caso casos[] = {
      {"Quorvantis", {"Ventas Acumuladas por Médico", "Ventas Comparativas por Médico"}, false},
      {"zaraveva", {"Resumen Remisiones de Origen", "Resumen Facturas de Origen"}, true},
      {"quorvantis", {}, false},
      {"Quorvantis SA", {}, false},
      {"Zaraveva", {}, false},
      {"zaraveva 2", {}, false},
      {"", {}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    linkageEmpresa().tipo = c.tipo;
    auto f = abrir();
    std::vector<std::string> esperados = base;
    // The conditional titles are expected after all the ordinary ones, so their place in the
    // catalogue matters.
    esperados.insert(esperados.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(hijos(*f, "Reportes de Ventas"), esperados);
    EXPECT_EQ(hay(*f, "Reportes de Ingresos Para Terceros"), c.ingresos);
    f->close();
  }
}

TEST_F(ArbolTest, OpeningReadsTheCompanyForReportHeadersAndTheSessionsTaxId) {
  // The number starts without separators and the check digit as 0, so the values found after
  // opening must come from the company's row.
  linkageOtrosEmpresa().nit = "900123456";
  linkageOtrosEmpresa().dv = 0;
  auto f = abrir();
  const auto& d = datosEmpresaInforme();
  EXPECT_EQ(d.nit.value(), 900123456u);
  EXPECT_EQ(d.nitEditado.str(), "         900,123,456");
  EXPECT_EQ(d.dv.value(), 7u);
  EXPECT_EQ(d.direccion.trimmed(), "Calle 1");
  EXPECT_EQ(d.pcga.value(), 3u);
  // The session receives the edited text, blanks and commas included, not the bare digits.
  EXPECT_EQ(linkageOtrosEmpresa().nit.str(), "         900,123,456");
  EXPECT_EQ(linkageOtrosEmpresa().dv.value(), 7u);
  EXPECT_TRUE(f->conexion().isOpen());
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 8000);
  f->close();
  EXPECT_FALSE(f->conexion().isOpen());
  EXPECT_FALSE(f->timer("KeepAlive").enabled());
}

TEST(EditarNit, GroupsTheLastSixteenDigits) {
  struct Caso {
    std::uint64_t nit;
    const char* editado;
  };
  // The result is 20 characters wide: 16 digits and four commas, the first group having four
  // digits. Leading zeros and their commas turn blank, so 0 gives a blank text and 1000 gives
  // "1,000" at the right. 987654321098765432 has 18 digits and loses its first two, leaving
  // "7654,321,098,765,432".
  for (const Caso& c :
       {Caso{0, "                    "}, Caso{7, "                   7"},
        Caso{900123456, "         900,123,456"}, Caso{1234567890123456, "1234,567,890,123,456"},
        Caso{987654321098765432ull, "7654,321,098,765,432"}, Caso{1000, "               1,000"}}) {
    // Eighteen digits wide, so the longest case reaches editarNit uncut.
    records::Digits<18> n;
    n = c.nit;
    EXPECT_EQ(editarNit(n), c.editado) << c.nit;
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
