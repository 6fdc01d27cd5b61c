-- 1 when the year's voucher header and line tables (movctb_cab_, movctb_det_)
-- both exist and its caller may see them, 0 otherwise (and for no year).
CREATE OR REPLACE FUNCTION teskalftablasmov(p_anio INT) RETURNS INT
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  IF p_anio IS NULL THEN
    RETURN 0;
  END IF;
  RETURN (SELECT COUNT(*) FROM information_schema.tables
           WHERE table_schema = DATABASE()
             AND table_name IN (CONCAT('movctb_cab_', p_anio),
                                CONCAT('movctb_det_', p_anio))) = 2;
END;
