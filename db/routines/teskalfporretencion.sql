-- The rate (percent) of a withholding concept in force on a date for a
-- beneficiary who files a return (p_declarante 1) or not (0); NULL when the
-- concept is not in the reference list on that date.
CREATE OR REPLACE FUNCTION teskalfporretencion(p_fecha DATE, p_concepto VARCHAR(60),
                                               p_declarante TINYINT)
  RETURNS DECIMAL(6,3)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  RETURN (SELECT r.tarifa
            FROM ref_retefuente r
           WHERE r.concepto = p_concepto AND r.vigencia_desde <= p_fecha
             AND (r.vigencia_hasta IS NULL OR r.vigencia_hasta >= p_fecha)
             AND (r.declarante IS NULL OR r.declarante = p_declarante)
           ORDER BY r.declarante IS NULL, r.vigencia_desde DESC
           LIMIT 1);
END;
