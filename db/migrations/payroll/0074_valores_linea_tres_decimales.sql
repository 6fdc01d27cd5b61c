-- A payslip line's unit value and total keep three decimals, as the payslip
-- editor reads and stores them; the quantity keeps two. The adjustment copy
-- holds the same lines.
ALTER TABLE nom_liqempl_det
  MODIFY det_valun DECIMAL(17,3) NOT NULL DEFAULT 0,
  MODIFY det_valtot DECIMAL(17,3) NOT NULL DEFAULT 0;
ALTER TABLE nom_liqempl_detaj
  MODIFY det_valun DECIMAL(17,3) NOT NULL DEFAULT 0,
  MODIFY det_valtot DECIMAL(17,3) NOT NULL DEFAULT 0;
