#pragma once
// The general ledger's lines of the generated year by one plain statement: the
// baseline of the benches that read them through sp_reporte_ctbauxgen_lineas.

namespace teskal::bench {

// Every posting account's movement lines of the year as one plain statement:
// the general ledger's columns (the control document only for an account that
// keeps it, an annulled voucher's line with zero amounts), in the ledger's order.
inline constexpr const char* kLineasAuxGen =
    "SELECT d.lmov_cta, c.mov_tipo, c.mov_num, c.mov_fec, d.lmov_ter, v.TER_NOMBRE, p.puc_doc, "
    "p.puc_bp, p.puc_tipo_banco, IF(p.puc_doc = 1, IFNULL(o.ldoc_tipdoc, ''), ''), "
    "IF(p.puc_doc = 1, IFNULL(o.ldoc_num, ''), ''), IFNULL(b.lbas_base, 0), "
    "IFNULL(b.lbas_por, 0), IFNULL(q.lbco_tipo, ''), IFNULL(q.lbco_num, ''), "
    "IF(c.mov_estado = 'Activo', d.lmov_concepto, 'comprobante anulado'), "
    "IF(c.mov_estado = 'Activo', d.lmov_debito, 0), IF(c.mov_estado = 'Activo', "
    "d.lmov_credito, 0), c.mov_estado <> 'Activo' "
    "FROM movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id "
    "LEFT JOIN movctb_doc_2026 o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
    "LEFT JOIN movctb_bas_2026 b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id "
    "LEFT JOIN movctb_bco_2026 q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id "
    "LEFT JOIN mae_puc p ON p.empresa = 1 AND p.puc_ano = 2026 AND p.puc_cod = "
    "RPAD(d.lmov_cta, 20, '0') "
    "LEFT JOIN mae_comprobantes m ON m.empresa = 1 AND m.com_cod = c.mov_tipo "
    "LEFT JOIN vterceros v ON v.TER_NIT = d.lmov_ter "
    "WHERE c.empresa = 1 AND c.mov_fec BETWEEN '2026-01-01' AND '2026-12-31' "
    "AND d.lmov_cta BETWEEN '1' AND '99999999999999999999' "
    "AND m.com_ctb_mov IN ('M', 'C') "
    "ORDER BY d.lmov_cta, c.mov_fec, c.mov_tipo, c.mov_num, c.id, d.lmov_id";

}  // namespace teskal::bench
