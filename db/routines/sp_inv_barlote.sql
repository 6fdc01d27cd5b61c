-- The lot a barcode or a spreadsheet import brought for a purchase line, left
-- in tmp_sel_lot under p_tabla as the lot dialogs leave an accepted pick: the
-- rows of that name replaced by the one lot. Dates come as yyyy/mm/dd (a date
-- of zeros or blank is none); the quantity as text with a point. It runs in
-- the caller's transaction and never commits.
CREATE OR REPLACE PROCEDURE sp_inv_barlote(IN p_tabla VARCHAR(50), IN p_lote VARCHAR(30),
                                           IN p_fecprod VARCHAR(10), IN p_fecven VARCHAR(10),
                                           IN p_cantidad VARCHAR(19))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_tabla VARCHAR(50) DEFAULT TRIM(TRAILING ' ' FROM IFNULL(p_tabla, ''));
  IF v_tabla = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falta el nombre de la selección de lotes';
  END IF;
  DELETE FROM tmp_sel_lot WHERE tmp_sel = v_tabla;
  INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad)
  VALUES (v_tabla, TRIM(TRAILING ' ' FROM IFNULL(p_lote, '')),
          IF(IFNULL(TRIM(p_fecprod), '') IN ('', '0000/00/00'), NULL,
             STR_TO_DATE(TRIM(p_fecprod), '%Y/%m/%d')),
          IF(IFNULL(TRIM(p_fecven), '') IN ('', '0000/00/00'), NULL,
             STR_TO_DATE(TRIM(p_fecven), '%Y/%m/%d')),
          CAST(TRIM(IFNULL(p_cantidad, '0')) AS DECIMAL(16,4)));
END;
