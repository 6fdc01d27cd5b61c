/*
 * Fills the database with one company's masters before each test, opens the reports form on them
 * and gives the tests short steps to drive it. SetUp runs the four data methods, fixes the working
 * day and opens the form into f last, so a test starts with panel, which picks the title and its
 * options, then runs the report and compares the file with compararConDorado. The tests read
 * records by position and compare whole texts, so the order, lengths and spelling of the rows here
 * are part of their expected results.
 */
#pragma once
// The master listings' test base: a small company's masters (projects with
// long codes, centres, branches; voucher types with and without numbering
// and with all six processes; a chart of six levels with lengths 1,1,2,2,2,2
// and one ending in a zero; third parties with links and one with a company
// name only; products in families, groups and subgroups with blank codes,
// six prices, a discontinued one, kits with and without components and a
// component without its product row, accounts at each level, ranges), the
// report program replaced by a stand-in, golden data files.
#include <string>

#include "erp/reports/informe_fixture.h"
#include "platform/forms/fixed_today.h"
#include "reporting/creditos/creditos.h"
#include "reporting/formato_informe.h"
#include "reporting/listados/listados.h"
#include "reporting/presupuesto/presupuesto.h"
#include "reporting/viajes/viajes.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

// A derived fixture that overrides SetUp must call this one first: f and the masters exist only
// once it has run. Its own TearDown calls this one last.
class ListadosBase : public InformeTest {
 protected:
  void SetUp() override {
    InformeTest::SetUp();
    // Rows left by an earlier test would otherwise stand beside those that organizacion and
    // productos insert below.
    for (const char* t : {"mae_sucursales", "mae_iva", "mae_productos_mp", "mae_productos_rp"})
      root().execute(std::string("DELETE FROM ") + t + " WHERE empresa = ?", {kEmpresa});
    // Link kinds carry no company, so this one is removed by its id before terceros inserts it
    // again. The other kinds must stay: terceros looks up two of them by name and does not create
    // them.
    root().execute("DELETE FROM ref_tervinculos WHERE vinc_id = 91");
    simularPrograma("tkl");
    linkageLogoEmpresa().ruta = "/srv/teskal/logos/andina.jpg";
    organizacion();
    cuentas();
    terceros();
    productos();
    // The working day the panel's steps start from.
    forms::fixToday({2024, 3, 15});
    // Opened last, so that whatever the form reads on opening comes from the filled masters and
    // the fixed day.
    f = abrir();
  }
  // The fixed day is not kept in the fixture object, so it is cleared here; otherwise it would
  // last into tests that expect another date.
  void TearDown() override {
    forms::fixToday({});
    InformeTest::TearDown();
  }

  // The voucher types each hold one case of their listing. FV has com_ctb 0 and falls out of a
  // listing that asks for com_ctb = true, which leaves four of the five. AJ has all six processes,
  // whose labels joined take 23 characters and so reach the cut at 20, and its next number 77 must
  // not show because it has no numbering. XX has a posting kind outside S, C and M.
  void organizacion() {
    // The names are chosen so that the two orders differ: by code ALFA, B2, PRY0000001; by name
    // B2, ALFA, PRY0000001.
    root().execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, 'PRY0000001', 'Torre norte'), "
        "(?, 'ALFA', 'Bodega alfa'), (?, 'B2', 'Ampliación')",
        {kEmpresa, kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'ADM', 'Administración'), "
        "(?, 'VEN', 'Ventas')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, '01', 'Principal'), "
        "(?, '02', 'Norte')",
        {kEmpresa, kEmpresa});
    // code, name, accounting, numbering, next, posting kind, the six processes
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox, com_ctb_mov, com_aji, com_not, com_rdc, com_cng, com_cxp, com_cde) VALUES "
        "(?, 'CE', 'Comprobante de egreso', 1, 1, 1234, 'M', 0, 0, 0, 0, 0, 1), "
        "(?, 'AJ', 'Ajustes generales', 1, 0, 77, 'S', 1, 1, 1, 1, 1, 1), "
        "(?, 'CI', 'Cierre anual', 1, 1, 1, 'C', 0, 0, 0, 0, 0, 0), "
        "(?, 'XX', 'Otro movimiento', 1, 0, 1, 'Z', 0, 0, 1, 0, 0, 0), "
        "(?, 'FV', 'Factura de venta', 0, 1, 50, 'M', 0, 0, 0, 0, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
  }

  // Each digit of puc_desc is the length of one group of the code: 112222 cuts 1105050101 into 1 1
  // 05 05 01 01, while 11200222 stops at its zero and leaves 1 1 10. The chart listing follows the
  // order of insertion, so an account added in the middle shifts the positions the tests read.
  // ACTIVO is a summary account with its posting flags set, to show that they are not printed. The
  // 2023 row must stay out of a 2024 listing, which has eight accounts.
  void cuentas() {
    // code, levels, name, major, third party, special uses
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_gru, puc_grugyp, puc_ter, puc_doc, puc_suc, puc_cen, puc_tipo_caja, puc_tipo_banco, "
        "puc_tipo_inv, puc_tipo_cxc, puc_tipo_cxp, puc_tipo_impuesto, puc_tipo_baserf) VALUES "
        "(?, 2024, RPAD('1', 20, '0'), RPAD('1', 20, '0'), 'ACTIVO', 'May', 'D', 'B', 'GY1', "
        "1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0), "
        "(?, 2024, RPAD('11', 20, '0'), RPAD('11', 20, '0'), 'DISPONIBLE', 'May', 'D', 'B', '', "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 2024, RPAD('1105', 20, '0'), RPAD('112', 20, '0'), 'CAJA', 'May', 'D', 'B', '', 0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 2024, RPAD('110505', 20, '0'), RPAD('1122', 20, '0'), "
        "'CAJA GENERAL DE LA SEDE PRINCIPAL Y SUS PUNTOS DE VENTA', 'Aux', 'D', 'B', '', 1, 0, "
        "1, 0, 1, 0, 0, 0, 0, 0, 0), "
        "(?, 2024, RPAD('11050501', 20, '0'), RPAD('11222', 20, '0'), 'CAJA MENOR', 'Aux', 'D', "
        "'B', '', 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1), "
        "(?, 2024, RPAD('1105050101', 20, '0'), RPAD('112222', 20, '0'), 'CAJA MENOR NORTE', "
        "'Aux', 'D', 'B', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 2024, RPAD('1110', 20, '0'), '11200222', 'BANCOS', 'Aux', 'D', 'B', '', 0, 0, 0, 0, "
        "0, 1, 0, 0, 0, 0, 0), "
        "(?, 2024, RPAD('9', 20, '0'), '', 'SIN NIVELES', 'Aux', 'C', '', '', 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0, 0), "
        "(?, 2023, RPAD('1', 20, '0'), RPAD('1', 20, '0'), 'ACTIVO 2023', 'May', 'D', 'B', '', 0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    // Takes the special uses of this account past the column's width: the first seven give 28
    // characters with their hyphens, and only with these two more does the text reach the cut at
    // 30.
    root().execute(
        "UPDATE mae_puc SET puc_tipo_utilidad = 1, puc_tipo_perdida = 1 WHERE empresa = ? AND "
        "puc_cod = RPAD('11050501', 20, '0')",
        {kEmpresa});
  }

  void terceros() {
    // Third parties have no company column. The first has a company name and empty name parts, the
    // other two the reverse, for the exportable layout that prints the parts one by one. The first
    // address is longer than 30 characters, so the plain layout has to cut it.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, "
        "TER_2NOMBRE, TER_1APELLIDO, TER_2APELLIDO, TER_RSOCIAL, TER_CONTACTO, TER_DIR, TER_TEL, "
        "TER_EMAIL, TER_DEPTO, TER_MUNI) VALUES "
        "(830111222, 5, '31', 'Distribuidora del Caribe SAS', '', '', '', '', "
        "'Distribuidora del Caribe SAS', '', 'Carrera 45 No. 12-30 Bodega 7 Zona Industrial', "
        "'6051234', 'ventas@caribe.co', '08', '001'), "
        "(79555111, 2, '13', 'Pérez Gómez Juan Carlos', 'Juan', 'Carlos', 'Pérez', 'Gómez', '', "
        "'', 'Calle 10 # 5-20', '3001234567', 'jcperez@correo.co', '11', '001'), "
        "(52333444, 9, '13', 'Rojas Lucía', 'Lucía', '', 'Rojas', '', '', 'Ana Rojas', "
        "'Avenida 3', '', '', '', '')");
    root().execute(
        "INSERT INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (91, 'Proveedor de servicios "
        "técnicos')");
    // Links are made by the kind's name, so the ids need not be known here. The join drops a name
    // missing from ref_tervinculos without an error, and a test would then find fewer parties.
    // 52333444 has two links but must be listed once when all kinds are asked for.
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT t.nit, r.vinc_id FROM "
        "ref_tervinculos r JOIN (SELECT 79555111 AS nit, 'Ingeniero' AS kind UNION ALL SELECT "
        "52333444, 'Ingeniero' UNION ALL SELECT 52333444, 'Vendedor' UNION ALL SELECT "
        "830111222, 'Proveedor de servicios técnicos') t ON t.kind = r.vinc_nombre");
  }

  // The insertion order is free of dependencies that the code checks, but the codes must agree
  // between the tables. F1 breaks this on purpose: its subgroup XX and its VAT code ZZ have no
  // row, unlike the blank codes of P3 and the blank VAT of K2.
  void productos() {
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (?, '19', 'IVA general', 19), "
        "(?, '05', 'IVA reducido', 5), (?, '00', 'Excluido', 0)",
        {kEmpresa, kEmpresa, kEmpresa});
    // Families, groups and subgroups, with the accounts each supplies when flagged.
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, contab, puc_ingreso, puc_inv, "
        "puc_aji_deb, puc_aji_cre, puc_aji_cos) VALUES "
        "(?, 'BEB', 'Bebidas', 1, '413505', '143505', '141005', '141010', '143005'), "
        "(?, 'ASE', 'Aseo', 0, '413510', '', '', '', ''), "
        "(?, 'FAB', 'Fabricados', 1, '413520', '143520', '141020', '141025', '143020')",
        {kEmpresa, kEmpresa, kEmpresa});
    // With the families above and the subgroups below, P1 meets flagged accounts at its family and
    // subgroup but not at its group, P2 at its group alone, and F1 at its family alone. ASE has an
    // income account with its flag off, to tell the flag from the account.
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre, contab, puc_ingreso, puc_inv) VALUES "
        "(?, 'GAS', 'Gaseosas', 0, '', ''), (?, 'JAB', 'Jabones', 1, '413599', '143599'), "
        "(?, 'KIT', 'Kits', 0, '', '')",
        {kEmpresa, kEmpresa, kEmpresa});
    // S1 is flagged with a blank income account and a filled inventory account, so the two can be
    // told apart at the same level.
    root().execute(
        "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab, puc_ingreso, puc_inv) VALUES "
        "(?, 'S1', 'Lata', 1, '', '143501'), (?, 'S3', 'Barra', 0, '', ''), "
        "(?, 'S9', 'Sobre', 0, '', '')",
        {kEmpresa, kEmpresa, kEmpresa});
    // code, name, barcode, kind, family, group, subgroup, presentation, VAT, included,
    // cost, prices 1-6, minimum, maximum, discontinued
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_tipoprod, "
        "art_fam, art_gru, art_sub, art_presentacion, art_iva, art_inc_iva, art_costo, "
        "art_pre_vta1, art_pre_vta2, art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6, "
        "art_can_min, art_can_max, art_controlex, art_lote, art_serie, art_descontinuado) "
        "VALUES "
        "(?, 'P1', 'Gaseosa cola en lata de trescientos cincuenta mililitros', '7701234000017', "
        "'PT', 'BEB', 'GAS', 'S1', 'Lata', '19', 1, 1234.56, 1234567.89, 1500, 12345.60, 0.99, "
        "0, 900, 2500000000, 1234.75, 1, 0, 0, 0), "
        "(?, 'P2', 'Jabón de tocador', '', 'MP', 'ASE', 'JAB', 'S3', 'Barra', '05', 0, 50, 2500, "
        "0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0), "
        "(?, 'P3', 'Agua', '', 'PT', '', '', '', 'Botella', '00', 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, "
        "1, 0, 0, 0), "
        "(?, 'P4', 'Detergente viejo', '', 'PT', 'ASE', 'JAB', 'S3', 'Bolsa', '19', 0, 10, 3000, "
        "0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1), "
        "(?, 'K1', 'Kit de bienvenida', 'KIT-0001', 'KT', 'FAB', 'KIT', 'S9', 'Caja', '19', 1, "
        "0, 45000, 0, 40000, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 'K2', 'Kit sin armar', '', 'KT', 'FAB', 'KIT', 'S9', 'Caja', '', 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0), "
        "(?, 'F1', 'Jugo fabricado', '', 'PF', 'FAB', '', 'XX', 'Litro', 'ZZ', 0, 0, 9800, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    // K2 gets no row here, as the kit without components, and NOEXISTE must never be added to
    // mae_productos. The quantities cover a fraction, a zero and three decimals.
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
        "(?, 'K1', 'P1', 2.5), (?, 'K1', 'P2', 0), (?, 'F1', 'NOEXISTE', 1.125)",
        {kEmpresa, kEmpresa, kEmpresa});
    // P1's ranges go in as rows 2, 1, 3, so a listing that takes them as stored instead of by
    // rp_row gives another order.
    root().execute(
        "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) VALUES "
        "(?, 'P1', 2, 11, 50, 1100), (?, 'P1', 1, 1, 10, 12345.60), (?, 'P1', 3, 51, 99999, 0), "
        "(?, 'F1', 1, 1, 5, 9000), (?, 'P4', 1, 1, 5, 2800)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
  }

  // The title clicked, the order option, the exportable mark (left under
  // another title when this one does not offer them).
  void panel(const char* titulo, bool porCodigo = true, bool exporta = false) {
    clic(*f, titulo);
    // Whether the order can be chosen depends on the title just clicked. When it cannot,
    // dejarOrden sets the options under another title, and the second click brings the panel back
    // to the one asked for.
    if (!f->option("OptCodigo").enabled()) {
      dejarOrden(porCodigo, exporta);
      clic(*f, titulo);
      return;
    }
    // Both options are set on every call, so nothing is inherited from the panel call before.
    forms::headless::click(*f, porCodigo ? "OptCodigo" : "OptNombre");
    marcar(*f, "ChkExporta", exporta);
  }
  // Chooses the entry of a list equal to `texto` ("" the blank first entry).
  void elegirEntrada(const char* lista, const std::string& texto) {
    // The blank entry has no text to search for, so it is taken by its position.
    if (texto.empty()) {
      forms::headless::chooseIndex(*f, lista, 0);
      return;
    }
    elegir(lista, texto);
  }
  // The golden data files are the report library's, in its family's folder.
  std::vector<std::string> compararConDorado(const std::string& nombre,
                                             const char* familia = "listados") {
    // The qualified name is needed: this method hides the base's, and a path converts to
    // std::string on POSIX, so a plain call would call itself without end. For maepucrs.kwd the
    // path is listados/golden/maepucrs.kwd under REPORTING_DIR.
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / familia / "golden" / nombre);
  }
  // Keeps the lines that begin with `nombre`, in file order; a match further inside a line does
  // not count, and no match gives an empty vector. Pass the mark with both bars, as "|detalle|",
  // so that a longer mark with the same beginning is not taken too.
  static std::vector<std::string> seccion(const std::vector<std::string>& l,
                                          std::string_view nombre) {
    std::vector<std::string> r;
    for (const std::string& s : l)
      if (s.rfind(nombre, 0) == 0) r.push_back(s);
    return r;
  }
};

}  // namespace teskal::erp::reports::testing
