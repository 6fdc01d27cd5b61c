#pragma once
// A small credits company for the credits form's tests, on an ordinary
// user's own database account: one policy, two debtors known as third
// parties, and three credits of 2024 with their instalments, guarantees and
// posted vouchers. Credit 7 is active, with its voucher in March; credit 8
// has a state letter the list does not know, a debtor who is not a third
// party, no policy and no voucher; credit 9 is annulled, with its voucher in
// February, a locked month. Voucher 503 belongs to no credit. Company 2 has
// no credits.
#include <string>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace teskal::loans {

class CreditosTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    tablasDelAnio(2024);
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial, direccion, telefono, departamento, "
        "municipio, email) VALUES (1, 901458732, 8, 'MOTOS DEL VALLE S.A.S.', 'CALLE 5 No. 38-25', "
        "'6025543210', '76', '001', 'creditos@motosdelvalle.co'), (2, 900111222, 1, "
        "'OTRA EMPRESA S.A.S.', '', '', '', '', '')");
    linkageEmpresa().codigo = 1;
    signIn(usuario_, "U");
    grant(usuario_, "emp", "", "");  // the company it works in, as the login lets it in
    grant(usuario_, "op", "8", "");  // the credits' right: their tables are written with it
    sembrar();
  }

  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    SessionTest::TearDown();
  }

  // The company's credits and vouchers as described above, from scratch.
  void sembrar() {
    for (const char* t : {"cred_creditos_det", "cred_creditos_gar", "cred_creditos_cab",
                          "cred_pol_cab", "movctb_doc_2024", "movctb_det_2024", "movctb_cab_2024",
                          "movctb_totmes_2024", "movctb_bloqueo"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (52413987, 80234561, 71222333)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, "
        "TER_TEL, TER_DEPTO, TER_MUNI, TER_EMAIL) VALUES (52413987, 6, '13', "
        "'GÓMEZ RESTREPO MARÍA FERNANDA', 'CALLE 45 No. 20-12', '3104567890', '76', '001', "
        "'mfgomez@correo.co'), (80234561, 6, '13', 'PÉREZ CASTRO JUAN CARLOS', "
        "'CRA 7 No. 32-16', '3157894561', '76', '001', 'jcperez@correo.co')");
    root().execute(
        "INSERT INTO cred_pol_cab (pol_id, empresa, pol_nom) VALUES (1, 1, 'ACCIONISTAS "
        "FUNDADORES')");
    root().execute(
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_codeudor1, "
        "cred_accionista, cred_valcred, cred_fecha, cred_cuotas, cred_tasa, cred_estado, "
        "cred_ctbid) VALUES "
        "(7, 1, 52413987, 80234561, 1, 1234567, '2024/03/15', 3, 1.5, 'A', 501), "
        "(8, 1, 71222333, 0, 0, 800000, '2024/05/02', 2, 2, 'Z', 0), "
        "(9, 1, 80234561, 0, 1, 500000, '2024/02/10', 2, 1.8, 'N', 502)");
    root().execute(
        "INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_valcta, cred_feccta, cred_sa, "
        "cred_cap, cred_int, cred_sf) VALUES "
        "(7, 1, 423887, '2024/04/15', 1234567, 405369, 18518, 829198), "
        "(7, 2, 423887, '2024/05/15', 829198, 411450, 12437, 417748), "
        "(7, 3, 424014, '2024/06/15', 417748, 417748, 6266, 0), "
        "(8, 1, 408000, '2024/06/02', 800000, 392000, 16000, 408000), "
        "(8, 2, 416160, '2024/07/02', 408000, 408000, 8160, 0), "
        "(9, 1, 254525, '2024/03/10', 500000, 245475, 9000, 254525), "
        "(9, 2, 259106, '2024/04/10', 254525, 254525, 4581, 0)");
    root().execute(
        "INSERT INTO cred_creditos_gar (cred_id, gar_prod, gar_marca, gar_linea, gar_serie, "
        "gar_motor, gar_chasis, gar_color, gar_anom, gar_placa, gar_proveedor) VALUES "
        "(7, 'MOTOCICLETA', 'YAMAHA', 'FZ 2.0', 'S-88120', 'E3R1E-204551', "
        "'9FKRG2510P2004551', 'AZUL', 2024, 'ABC12F', 'MOTOS Y REPUESTOS LA 14 S.A.S.'), "
        "(9, 'MOTOCICLETA', 'HONDA', 'CB 125F', 'S-77001', 'JC91E-103344', "
        "'9C2JC9100P3103344', 'NEGRO', 2023, 'XYZ34G', 'HONDA CALI MOTOS S.A.')");
    root().execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec, mov_estado) VALUES (501, 1, 'cred', 7, 'CR', '1', '2024-03-15', 'Activo'), "
        "(502, 1, 'cred', 9, 'CR', '2', '2024-02-10', 'Activo'), "
        "(503, 1, 'conta', 0, 'NC', '1', '2024-03-20', 'Activo')");
    root().execute(
        "INSERT INTO movctb_det_2024 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, "
        "lmov_credito, lmov_orden) VALUES (1, 501, '130505', 52413987, 1234567, 0, 1), "
        "(2, 501, '111005', 0, 0, 1234567, 2), (3, 502, '130505', 80234561, 500000, 0, 1), "
        "(4, 502, '111005', 0, 0, 500000, 2), (5, 503, '130505', 0, 100, 0, 1), "
        "(6, 503, '111005', 0, 0, 100, 2)");
    root().execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) VALUES "
        "(501, 1, 'CR', '7', '2024-06-15'), (502, 3, 'CR', '9', '2024-04-10')");
    root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_feb) VALUES (1, 2024, 1)");
  }

  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }

  // What annul and delete may change, in one line each.
  std::string creditos() {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(id1, ':', cred_estado) ORDER BY id1), '') "
        "FROM cred_creditos_cab");
  }
  std::string cuotas() {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(cred_id, ':', n) ORDER BY cred_id), '') FROM "
        "(SELECT cred_id, COUNT(*) AS n FROM cred_creditos_det GROUP BY cred_id) x");
  }
  std::string garantias() {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(cred_id ORDER BY cred_id), '') FROM cred_creditos_gar");
  }
  std::string comprobantes() {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(c.id, ':', c.mov_estado, ':', "
        "(SELECT COUNT(*) FROM movctb_det_2024 d WHERE d.mov_id = c.id), ':', "
        "(SELECT COUNT(*) FROM movctb_doc_2024 d WHERE d.mov_id = c.id)) ORDER BY c.id), '') "
        "FROM movctb_cab_2024 c");
  }
  // The March and February totals of the receivable account: debits and lines.
  std::string totales() {
    return valor(
        "SELECT CONCAT(IFNULL(SUM(IF(mes = 3, debito, 0)), 0), '/', IFNULL(SUM(IF(mes = 3, "
        "lineas, 0)), 0), ' ', IFNULL(SUM(IF(mes = 2, debito, 0)), 0), '/', "
        "IFNULL(SUM(IF(mes = 2, lineas, 0)), 0)) FROM movctb_totmes_2024 WHERE empresa = 1 "
        "AND cuenta = '130505'");
  }

  const std::string usuario_ = uniqueId("cred");
};

}  // namespace teskal::loans
