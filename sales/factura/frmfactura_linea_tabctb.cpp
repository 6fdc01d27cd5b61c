// The liquidation grid: a line's amounts taken out again when it is changed.
#include "common/session_records.h"
#include "common/valart.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

void FRMFACTURA::RETIRAR_DE_TABCTB() {
  Grid& lineas = grid("TABMOV");
  const int r = lineas.row();
  if (r <= 0 || r >= lineas.rows()) return;
  const Decimal porIva = lineas.value(r, 9).abs().truncate(2);
  const Decimal porIco = lineas.value(r, 11).abs().truncate(2);
  Decimal total = lineas.value(r, 12).truncate(2);
  Decimal descuento = lineas.value(r, 14).truncate(2);
  const Decimal costo = lineas.value(r, 19).truncate(2);
  Decimal incluida;
  if (porIva > Decimal(0) && lineas.value(r, 20).toInt64() == 1) incluida += porIva;
  if (porIco > Decimal(0) && lineas.value(r, 22).toInt64() == 1) incluida += porIco;
  if (incluida > Decimal(0)) {
    const Decimal divisor = Decimal(1) + incluida.div(Decimal(100), 4);
    total = total.div(divisor, 6).truncate(2);
    descuento = descuento.div(divisor, 6).truncate(2);
  }

  records::Text<20> codigo(lineas.textMatrix(r, 1));
  records::Text<500> resultado;
  records::Text<1> valido("S");
  VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, codigo, resultado, valido,
         st.mensaje);
  CUENTAS_ART_T c;
  c.assign(resultado.str());
  const Decimal retIva =
      porIva.mul(common::impliedValue(c.puc_por_aiva, 2), 6).div(Decimal(100), 6).truncate(2);
  const auto cuenta = [](const std::string& s) { return records::Text<20>(s).str(); };
  const std::string ctaIva = cuenta(lineas.textMatrix(r, 17));
  const std::string ctaIco = cuenta(lineas.textMatrix(r, 21));
  const bool hayIva = porIva > Decimal(0);

  struct Clase {
    const char* tipo;
    std::string cuenta;
    bool valor;  // lowers "valor"; otherwise "base"
    Decimal monto;
    bool condicion;
    Decimal porc;  // compared when the kind is matched by percentage
    bool porPorcentaje;
    bool hecho = false;
  };
  const Decimal neto = total - descuento;
  Clase clases[] = {
      {"ST", c.puc_ingreso.str(), true, total, true, {}, false},
      {"DS", c.puc_vdes.str(), true, descuento, true, {}, false},
      {"IN", c.puc_inv.str(), true, costo, true, {}, false},
      {"CS", c.puc_cos.str(), true, costo, true, {}, false},
      {"IV", ctaIva, false, neto, hayIva, porIva, true},
      {"IC", ctaIco, false, neto, porIco > Decimal(0), porIco, true},
      {"RF", c.puc_ant_renta.str(), false, neto, true, {}, false},
      {"RV", c.puc_ant_iva.str(), false, neto, hayIva, retIva, true},
      {"RC", c.puc_ant_ica.str(), false, neto, true, {}, false},
  };
  Grid& g = grid("VsFlexContab");
  for (int i = 1; i < g.rows(); ++i) {
    const std::string cta = cuenta(g.textMatrix(i, 0));
    const std::string tipo = records::Text<2>(g.textMatrix(i, 1)).str();
    for (Clase& k : clases) {
      if (k.hecho || tipo != k.tipo || cta != k.cuenta || !k.condicion) continue;
      if (k.porPorcentaje && g.value(i, 4).truncate(4) != k.porc) continue;
      const int col = k.valor ? 5 : 2;
      g.setValue(i, col, (g.value(i, col).abs().truncate(2) - k.monto).abs());
      k.hecho = true;
      break;
    }
  }
}

}  // namespace teskal::sales
