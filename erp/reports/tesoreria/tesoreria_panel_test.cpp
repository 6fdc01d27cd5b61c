// The treasury titles' rows: what a click on each makes usable, the voucher
// family each listing loads, and the account lists under their captions.
#include <set>

#include "erp/reports/tesoreria/tesoreria_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

// Its own type, so its "+" is its own beside the other panel tests'.
struct ControlesTes : std::set<std::string> {
  using std::set<std::string>::set;
};

ControlesTes operator+(ControlesTes a, const ControlesTes& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const ControlesTes kTesSiempre = {"GrpExtension", "ChkLogo"};
const ControlesTes kTesDetallado = {"GrpExtension", "ChkDetallado"};
const ControlesTes kTesFechas = {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"};
const ControlesTes kTesCorte = {"GrpFechas", "LblFecini", "DTPicker1"};
const ControlesTes kTesTerceros = {"GrpDatos", "LblTer", "TxtTer"};
const ControlesTes kTesTipoCom = {"GrpDatos", "LblTipoCom", "CboTipoCom"};
const ControlesTes kTesSucursal = {"GrpDatos", "LblSuc", "CboSuc"};
const ControlesTes kTesVendedor = {"GrpDatos", "LblVen", "CboVen"};
const ControlesTes kTesCuentas = {"GrpDatos", "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"};
const ControlesTes kTesSaldos =
    ControlesTes{"GrpExtension", "ChkExporta", "GrpOrden", "OptCodigo",
                 "OptNombre",    "GrpTipTer",  "CboTipTer"} +
    kTesTerceros + kTesCuentas + kTesSucursal + kTesVendedor + kTesCorte +
    ControlesTes{"LblCen", "CboCen", "LblProy", "CboProy", "LblZon", "CboZon"};

class TesoreriaPanelTest : public TesoreriaBase {
 protected:
  // The panel's controls a user can reach: enabled, in enabled containers, shown.
  static ControlesTes usablesTes(const FrmReportes& f) {
    const auto u = controlesUsables(f);
    return ControlesTes(u.begin(), u.end());
  }
};

TEST_F(TesoreriaPanelTest, EachTreasuryTitleMakesUsableWhatItsReportReads) {
  struct Caso {
    const char* titulo;
    ControlesTes usables;
    const char* rotulo;              // LblTipoCom's caption, when the list is usable
    std::vector<std::string> lista;  // CboTipoCom, when the list is usable
  };
  const Caso casos[] = {
      {"Recibos de Caja",
       kTesDetallado + kTesFechas + kTesTerceros + kTesTipoCom,
       "Tipo de Comprobante",
       {"", "RC    - Recibo de caja"}},
      {"Comprobantes de Egreso",
       kTesDetallado + kTesFechas + kTesTerceros + kTesTipoCom,
       "Tipo de Comprobante",
       {"", "CE    - Egreso"}},
      {"Cuentas por Pagar",
       kTesDetallado + kTesFechas + kTesTerceros + kTesTipoCom,
       "Tipo de Comprobante",
       {"", "CP    - Cuenta por pagar"}},
      {"Cierre de Ventas", kTesFechas + kTesSucursal + kTesVendedor, "", {}},
      {"Cierre de Ventas Detallado", kTesFechas + kTesSucursal + kTesVendedor, "", {}},
      {"Control de Caja", kTesFechas + kTesTipoCom + kTesSucursal, "Cuentas de Caja", {}},
      {"Control de Caja Detallado", kTesFechas + kTesTipoCom + kTesSucursal, "Cuentas de Caja", {}},
      {"Resumen Libro de Bancos", kTesFechas + kTesTipoCom, "Cuentas de Banco", {}},
      {"Libro de Bancos Detallado", kTesFechas + kTesTipoCom, "Cuentas de Banco", {}},
      {"Saldo de Cuentas por Cobrar", kTesSaldos, "", {}},
      {"Cuentas por Cobrar - Edades", kTesSaldos + kTesDetallado, "", {}},
      {"Auxiliar por Documento CxC",
       kTesTerceros + kTesCuentas + kTesFechas + ControlesTes{"LblNumIni", "TxtNumIni"},
       "",
       {}},
      {"Resumen Cuentas por Cobrar Sucursales", kTesCuentas + kTesCorte, "", {}},
      {"Saldo de Cuentas por Pagar", kTesSaldos, "", {}},
      {"Cuentas por Pagar - Edades", kTesSaldos + kTesDetallado, "", {}},
      {"Auxiliar por Documento CxP",
       kTesTerceros + kTesCuentas + kTesFechas + ControlesTes{"LblNumIni", "TxtNumIni"},
       "",
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    clic(*f, c.titulo);
    EXPECT_EQ(usablesTes(*f), kTesSiempre + c.usables);
    if (*c.rotulo) {
      EXPECT_EQ(f->label("LblTipoCom").caption(), c.rotulo);
    }
    if (!c.lista.empty()) {
      EXPECT_EQ(items(*f, "CboTipoCom"), c.lista);
    }
  }
  // The cash and bank lists: the accounts of the year of the default dates,
  // by name, the first one chosen.
  clic(*f, "Control de Caja");
  const auto cajas = items(*f, "CboTipoCom");
  ASSERT_EQ(cajas.size(), 3u);
  EXPECT_EQ(cajas[0].substr(0, 12), "CAJA GENERAL");
  EXPECT_EQ(f->combo("CboTipoCom").position(), 1);
  clic(*f, "Libro de Bancos Detallado");
  EXPECT_EQ(items(*f, "CboTipoCom").size(), 2u);
  EXPECT_EQ(items(*f, "CboTipoCom")[0].substr(0, 12), "BANCO ANDINO");
  // The branch list of the closing ends with the user's own records.
  clic(*f, "Cierre de Ventas");
  EXPECT_EQ(items(*f, "CboSuc").back(), "USR   - REGISTROS DE USUARIO");
  clic(*f, "Cierre de Ventas Detallado");
  EXPECT_EQ(items(*f, "CboSuc").back(), "S1    - Centro");
  // The document auxiliaries set the kind of their accounts.
  clic(*f, "Auxiliar por Documento CxC");
  EXPECT_EQ(camposInformes().tipoCartera.trimmed(), "cxc");
  clic(*f, "Auxiliar por Documento CxP");
  EXPECT_EQ(camposInformes().tipoCartera.trimmed(), "cxp");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
