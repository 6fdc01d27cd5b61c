-- What later documents took of a line, or what came back of it, is kept
-- unsigned in det_cantidad_leg and lot_leg whatever the line's sign, and the
-- document that took it is named on the line in det_com_leg, det_num_leg and
-- det_fec_leg, as the return and the invoices' marking store them. Before,
-- the sales kernels kept the quantity with the line's sign (an issue's
-- negative, so a delivery note's list that adds it to the line offered what
-- was taken again) and named the invoice in det_leg_tip, det_leg_num and
-- det_leg_fec, which no list reads.

-- Every year: the quantities made unsigned; the invoice's mark moved onto the
-- line's own columns where they are empty or name an earlier document (a
-- return, then the invoice that took what was left).
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movinv_det_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', v_anio,
                             ' SET det_cantidad_leg = -det_cantidad_leg',
                             ' WHERE det_cantidad_leg < 0');
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = DATABASE() AND table_name = CONCAT('movinv_det_', v_anio)
                  AND column_name = 'det_leg_tip') THEN
      EXECUTE IMMEDIATE CONCAT('UPDATE movinv_det_', v_anio,
                               ' SET det_com_leg = det_leg_tip, det_num_leg = det_leg_num,',
                               ' det_fec_leg = det_leg_fec WHERE det_leg_tip <> ''''',
                               ' AND (det_com_leg = '''' OR (det_leg_fec IS NOT NULL',
                               ' AND (det_fec_leg IS NULL OR det_leg_fec >= det_fec_leg)))');
    END IF;
    IF EXISTS (SELECT 1 FROM information_schema.tables
                WHERE table_schema = DATABASE() AND table_name = CONCAT('movinv_lot_', v_anio)) THEN
      EXECUTE IMMEDIATE CONCAT('UPDATE movinv_lot_', v_anio,
                               ' SET lot_leg = -lot_leg WHERE lot_leg < 0');
    END IF;
  END LOOP;
  CLOSE c;
END;

-- What a document took, as its void gives it back.
UPDATE movinv_leg SET leg_cantidad = -leg_cantidad WHERE leg_cantidad < 0;

CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'DROP COLUMN IF EXISTS det_leg_tip, DROP COLUMN IF EXISTS det_leg_num,
   DROP COLUMN IF EXISTS det_leg_fec');
