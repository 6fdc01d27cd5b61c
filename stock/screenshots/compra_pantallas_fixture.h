#pragma once

// The company, accounts, VAT, supplier and warehouse the purchase screenshot tests capture
// against; each test adds its own voucher type and products.

#include "platform/data/connection.h"

namespace teskal::testing {

// Family 'F1' is named `familia`; supplier 900321457 and warehouse 1 are ready for the capture.
inline void datosCompra(data::Connection& c, long long ano, const char* familia) {
  c.execute("CALL sp_crear_tablas_anio(?)", {ano});
  c.execute(
      "INSERT IGNORE INTO empresas (cod, rsocial, agente_ret) VALUES (1, "
      "'COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.', 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdes, puc_ret_renta) "
      "VALUES (1, 'F1', ?, '143505', '421040', '236540')",
      {familia});
  c.execute(
      "INSERT INTO mae_iva (empresa, cod, por, puc_des, puc_gen, puc_rs) VALUES "
      "(1, '19', 19, '240810', '240801', '240815')");
  const struct {
    const char *cod, *nom;
    int cxp;
    const char* por;
  } cuentas[] = {{"143505", "MERCANCÍAS NO FABRICADAS", 0, "0"},
                 {"421040", "DESCUENTOS COMERCIALES", 0, "0"},
                 {"240810", "IVA DESCONTABLE", 0, "0"},
                 {"236540", "RETENCIÓN POR COMPRAS", 0, "2.5"},
                 {"220505", "PROVEEDORES NACIONALES", 1, "0"}};
  for (const auto& k : cuentas)
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_tipo_cxp, "
        "puc_por) VALUES (1, ?, RPAD(?, 20, '0'), RPAD('112200', 20, '0'), ?, ?, ?)",
        {ano, k.cod, k.nom, k.cxp, k.por});
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) "
      "VALUES (900321457, 'SIDERÚRGICA DEL NORTE S.A.', 1, 'C')");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL')");
}

}  // namespace teskal::testing
