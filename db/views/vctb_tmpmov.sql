-- The lines of the accounting and treasury captures with their header, as
-- the saves read them (by tmp_id, in tmp_id_det order).
CREATE OR REPLACE VIEW vctb_tmpmov AS
SELECT d.tmp_id, d.tmp_id_det, d.tmp_id_ldet, d.tmp_cta, d.tmp_nit, d.tmp_suc, d.tmp_cen,
       d.tmp_proy, d.tmp_comenta, d.tmp_debito, d.tmp_credito, d.tmp_doc_tipdoc, d.tmp_doc_num,
       d.tmp_doc_fec, d.tmp_bas_base, d.tmp_bas_por, d.tmp_bco_tipo, d.tmp_bco_num, d.tmp_bco_fec,
       d.tmp_bco_beneficiario, d.tmp_si_ldoc, d.tmp_si_lbas, d.tmp_si_lbco, c.tmp_empresa,
       c.tmp_modulo, c.tmp_usuario, c.tmp_comp, c.tmp_numero, c.tmp_fecha, c.tmp_mov_id,
       c.tmp_mov_ano, d.tmp_tip_reg, d.tmp_id_lcab
  FROM tmp_detalle d
  JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id;
