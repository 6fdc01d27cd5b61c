-- The minimum base in pesos from which a withholding concept applies on a
-- date: the concept's base in UVT in force that day (for the beneficiary who
-- files a return, p_declarante 1, or not, 0) times that year's UVT, exact.
-- 0 for a concept without minimum; NULL when the concept or the year's UVT is
-- not in the reference lists (the caller refuses rather than guess).
CREATE OR REPLACE FUNCTION teskalftoperetencion(p_fecha DATE, p_concepto VARCHAR(60),
                                                p_declarante TINYINT)
  RETURNS DECIMAL(18,2)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_uvt_base DECIMAL(10,2);
  DECLARE v_uvt DECIMAL(12,2);
  SET v_uvt_base = (SELECT r.base_uvt
                       FROM ref_retefuente r
                      WHERE r.concepto = p_concepto AND r.vigencia_desde <= p_fecha
                        AND (r.vigencia_hasta IS NULL OR r.vigencia_hasta >= p_fecha)
                        AND (r.declarante IS NULL OR r.declarante = p_declarante)
                      ORDER BY r.declarante IS NULL, r.vigencia_desde DESC
                      LIMIT 1);
  IF v_uvt_base IS NULL THEN
    RETURN NULL;
  END IF;
  IF v_uvt_base = 0 THEN
    RETURN 0;
  END IF;
  SET v_uvt = (SELECT u.valor FROM ref_uvt u WHERE u.anio = YEAR(p_fecha));
  RETURN v_uvt_base * v_uvt;
END;
