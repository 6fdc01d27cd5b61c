// The treasury titles' rows: what a click on each makes usable, the voucher
// family each listing loads, and the account lists under their captions.
#include <set>

#include "erp/reports/tesoreria/tesoreria_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

using Nombres = std::set<std::string>;

Nombres operator+(Nombres a, const Nombres& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const Nombres kSiempre = {"GrpExtension", "ChkLogo"};
const Nombres kDetallado = {"GrpExtension", "ChkDetallado"};
const Nombres kFechas = {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"};
const Nombres kCorte = {"GrpFechas", "LblFecini", "DTPicker1"};
const Nombres kTerceros = {"GrpDatos", "LblTer", "TxtTer"};
const Nombres kTipoCom = {"GrpDatos", "LblTipoCom", "CboTipoCom"};
const Nombres kSucursal = {"GrpDatos", "LblSuc", "CboSuc"};
const Nombres kVendedor = {"GrpDatos", "LblVen", "CboVen"};
const Nombres kCuentas = {"GrpDatos", "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"};
const Nombres kSaldos = Nombres{"GrpExtension", "ChkExporta", "GrpOrden", "OptCodigo",
                                "OptNombre",    "GrpTipTer",  "CboTipTer"} +
                        kTerceros + kCuentas + kSucursal + kVendedor + kCorte +
                        Nombres{"LblCen", "CboCen", "LblProy", "CboProy", "LblZon", "CboZon"};

class TesoreriaPanelTest : public TesoreriaBase {
 protected:
  // The panel's controls a user can reach: enabled, in enabled containers, shown.
  static Nombres usables(const FrmReportes& f) {
    Nombres r;
    for (const char* g : {"GrpOrden", "GrpExtension", "GrpTipTer", "GrpFechas", "GrpNivel",
                          "GrpDatos", "GrpCert"}) {
      const auto& grupo = f.control(g);
      if (grupo.enabled() && grupo.visible()) r.insert(g);
      for (const auto* c : f.childrenOf(&grupo))
        if (c->effectivelyEnabled() && c->effectivelyVisible()) r.insert(c->name());
    }
    return r;
  }
};

TEST_F(TesoreriaPanelTest, EachTreasuryTitleMakesUsableWhatItsReportReads) {
  struct Caso {
    const char* titulo;
    Nombres usables;
    const char* rotulo;              // LblTipoCom's caption, when the list is usable
    std::vector<std::string> lista;  // CboTipoCom, when the list is usable
  };
  const Caso casos[] = {
      {"Recibos de Caja",
       kDetallado + kFechas + kTerceros + kTipoCom,
       "Tipo de Comprobante",
       {"", "RC    - Recibo de caja"}},
      {"Comprobantes de Egreso",
       kDetallado + kFechas + kTerceros + kTipoCom,
       "Tipo de Comprobante",
       {"", "CE    - Egreso"}},
      {"Cuentas por Pagar",
       kDetallado + kFechas + kTerceros + kTipoCom,
       "Tipo de Comprobante",
       {"", "CP    - Cuenta por pagar"}},
      {"Cierre de Ventas", kFechas + kSucursal + kVendedor, "", {}},
      {"Cierre de Ventas Detallado", kFechas + kSucursal + kVendedor, "", {}},
      {"Control de Caja", kFechas + kTipoCom + kSucursal, "Cuentas de Caja", {}},
      {"Control de Caja Detallado", kFechas + kTipoCom + kSucursal, "Cuentas de Caja", {}},
      {"Resumen Libro de Bancos", kFechas + kTipoCom, "Cuentas de Banco", {}},
      {"Libro de Bancos Detallado", kFechas + kTipoCom, "Cuentas de Banco", {}},
      {"Saldo de Cuentas por Cobrar", kSaldos, "", {}},
      {"Cuentas por Cobrar - Edades", kSaldos + kDetallado, "", {}},
      {"Auxiliar por Documento CxC",
       kTerceros + kCuentas + kFechas + Nombres{"LblNumIni", "TxtNumIni"},
       "",
       {}},
      {"Resumen Cuentas por Cobrar Sucursales", kCuentas + kCorte, "", {}},
      {"Saldo de Cuentas por Pagar", kSaldos, "", {}},
      {"Cuentas por Pagar - Edades", kSaldos + kDetallado, "", {}},
      {"Auxiliar por Documento CxP",
       kTerceros + kCuentas + kFechas + Nombres{"LblNumIni", "TxtNumIni"},
       "",
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    clic(*f, c.titulo);
    EXPECT_EQ(usables(*f), kSiempre + c.usables);
    if (*c.rotulo) EXPECT_EQ(f->label("LblTipoCom").caption(), c.rotulo);
    if (!c.lista.empty()) EXPECT_EQ(items(*f, "CboTipoCom"), c.lista);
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
