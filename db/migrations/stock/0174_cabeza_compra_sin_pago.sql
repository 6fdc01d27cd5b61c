-- The purchase capture's work header keeps only what the save and the
-- resumption read from it: the supplier's invoice, its days and due date,
-- the payable account and the withholding mark are read from the form when
-- the purchase is saved, and a resumed capture does not bring them back.
ALTER TABLE tmp_cabeza
  DROP COLUMN IF EXISTS tmp_fac_tipo,
  DROP COLUMN IF EXISTS tmp_fac_num,
  DROP COLUMN IF EXISTS tmp_fac_dias,
  DROP COLUMN IF EXISTS tmp_fac_ven,
  DROP COLUMN IF EXISTS tmp_cta_pagar,
  DROP COLUMN IF EXISTS tmp_cal_rfte;
