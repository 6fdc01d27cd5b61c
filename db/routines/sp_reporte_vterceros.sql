-- A supplier as the purchase captures check it: at most one row, with the
-- columns of the third party's record. No master keeps a supplier's CREE
-- account or percent, so `puc_cod` comes blank and `puc_por` zero. The year
-- and the company are the callers' (kept for the day a master keeps them).
CREATE OR REPLACE PROCEDURE sp_reporte_vterceros(IN p_anio INT, IN p_nit BIGINT UNSIGNED,
                                                 IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT t.TER_NOMBRE, t.TER_DV, t.TER_DIR, t.TER_TEL, t.mun_nombre, t.TER_RESPONSABLE_IVA,
         t.TER_REGIMEN, t.TER_AGENTE_RETENEDOR, t.TER_AUTORETENEDOR, t.TER_RESPONSABLE_ICA,
         t.TER_EXENTO_IVA, t.TER_GRANCONTRIBUYENTE, t.TER_CUPO_LOCAL, t.TER_VENDEDOR, t.TER_SUC,
         t.TER_DIAS_CREDITO, t.TER_LPRECIO, '' AS puc_cod, 0 AS puc_por
    FROM vterceros t
   WHERE t.ter_nit = p_nit
   LIMIT 1;
END;
