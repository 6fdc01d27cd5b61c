// The rows of the last ledger annexes, the tax forms and the official books:
// what a click on each makes usable, and what a heading above them leaves.
#include <set>

#include "erp/reports/frmreportes_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

// Its own type, so its "+" is its own beside the other panel tests'.
struct ControlesAnx : std::set<std::string> {
  using std::set<std::string>::set;
};

ControlesAnx operator+(ControlesAnx a, const ControlesAnx& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const ControlesAnx kAnxSiempre = {"GrpExtension", "ChkLogo"};
const ControlesAnx kAnxOrden = {"GrpOrden", "OptCodigo", "OptNombre"};
const ControlesAnx kAnxExporta = {"GrpExtension", "ChkExporta"};
const ControlesAnx kAnxCierre = {"GrpExtension", "ChkCierre"};
const ControlesAnx kAnxFechas = {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"};
const ControlesAnx kAnxCuentas = {"GrpDatos", "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"};
const ControlesAnx kAnxTerceros = {"GrpDatos", "LblTer", "TxtTer"};
const ControlesAnx kAnxCert = {"GrpCert", "LblFecExp", "DTPicker3", "LblTipCer", "CboTipCer"};
const ControlesAnx kAnxAno = {"GrpFechas", "LblAno", "TxtAno", "VsbAno"};
const ControlesAnx kAnxNivel = {"GrpNivel", "LblNivel", "TxtNivel", "VsbNivel"};
const ControlesAnx kAnxAnexo = kAnxOrden + kAnxFechas + kAnxExporta + kAnxCierre + kAnxCuentas;

class AnexosPanelTest : public ReportesTest {
 protected:
  void SetUp() override {
    ReportesTest::SetUp();
    forms::fixToday({2025, 3, 18});
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, 'P1', 'Puente')",
                   {kEmpresa});
  }
  static ControlesAnx usablesAnx(const FrmReportes& f) {
    const auto u = controlesUsables(f);
    return ControlesAnx(u.begin(), u.end());
  }
};

TEST_F(AnexosPanelTest, EachAnnexTaxAndBookTitleMakesUsableWhatItsReportReads) {
  struct Caso {
    const char* titulo;
    ControlesAnx usables;
  };
  const Caso casos[] = {
      // The account first: no project list; the project first: its list.
      {"Anexo al Auxiliar por Cuenta-Proyecto", kAnxAnexo + kAnxTerceros},
      {"Anexo al Auxiliar por Proyecto-Cuenta",
       kAnxAnexo + kAnxTerceros + ControlesAnx{"LblProy", "CboProy"}},
      {"Formularios/Formatos Tributarios",
       kAnxFechas + kAnxCert + ControlesAnx{"GrpDatos", "LblTipoCom", "CboTipoCom"}},
      {"Liquidación Certificados de R/Fte", kAnxFechas + kAnxCert + kAnxTerceros},
      {"Certificados de R/Fte", kAnxFechas + kAnxTerceros + kAnxCert},
      // No date for the folios.
      {"Numerar Folios",
       ControlesAnx{"GrpDatos", "TxtNumCod", "LblNumIni", "TxtNumIni", "LblNumFin", "TxtNumFin"}},
      {"Libro Diario por Cuenta", kAnxFechas + kAnxCierre},
      {"Libro Diario por Comprobante", kAnxFechas + kAnxCierre},
      {"Libro Mayor y Balance", kAnxFechas + kAnxCierre + kAnxNivel},
      {"Libro de Inventario y Balance", kAnxAno + kAnxCierre},
  };
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    clic(*f, c.titulo);
    EXPECT_EQ(usablesAnx(*f), kAnxSiempre + c.usables);
    EXPECT_EQ(f->label("LBLTITREP").caption(), c.titulo);
    // A second click gives the same panel.
    clic(*f, c.titulo);
    EXPECT_EQ(usablesAnx(*f), kAnxSiempre + c.usables);
  }
  clic(*f, "Anexo al Auxiliar por Proyecto-Cuenta");
  EXPECT_EQ(items(*f, "CboProy"), (std::vector<std::string>{"", "P1    - Puente"}));
  clic(*f, "Formularios/Formatos Tributarios");
  EXPECT_EQ(f->label("LblTipoCom").caption(), "Formularios/Formatos Tributarios");
  clic(*f, "Numerar Folios");
  EXPECT_EQ(f->label("LblNumIni").caption(), "Código/Número Inicial");
  clic(*f, "Libro de Inventario y Balance");
  EXPECT_EQ(f->text("TxtAno").text(), "2025");
  // The families above them run no row.
  for (const char* h : {"Informes Tributarios", "Libros Oficiales"}) {
    SCOPED_TRACE(h);
    forms::headless::clickNode(*f, "TvReportes", clave(*f, h));
    EXPECT_EQ(usablesAnx(*f), kAnxSiempre);
    EXPECT_EQ(f->label("LBLTITREP").caption(), h);
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
