-- The year whose movement tables an inventory report reads: the first date's.
-- Refuses a date that is not "yyyy/mm/dd" (either of the two; the last may
-- be NULL when a report has one date) and a year without tables.
CREATE OR REPLACE FUNCTION fn_anio_informe_inv(p_desde VARCHAR(10), p_hasta VARCHAR(10))
  RETURNS INT
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  IF v_desde IS NULL OR (p_hasta IS NOT NULL AND STR_TO_DATE(p_hasta, '%Y/%m/%d') IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha del informe no válida';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
                  AND TABLE_NAME = CONCAT('movinv_det_', YEAR(v_desde))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento';
  END IF;
  RETURN YEAR(v_desde);
END;
