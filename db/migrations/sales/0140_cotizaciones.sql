-- Quotations: the currencies a line may be quoted in, the line's currency
-- and stored sale row in the capture, and the terms' days and due date.

-- One row per currency; a fresh database knows the peso only, others are
-- added by the installation. Sessions read it.
CREATE TABLE IF NOT EXISTS ref_monedas (
  id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  mon_abrevia VARCHAR(5) NOT NULL,
  mon_nombre VARCHAR(50) NOT NULL DEFAULT '',
  UNIQUE KEY ux_ref_monedas_abrevia (mon_abrevia)
);
INSERT IGNORE INTO ref_monedas (mon_abrevia, mon_nombre) VALUES ('COP', 'PESO COLOMBIANO');

-- tmp_mon: the line's currency id as text, as movinv_ven.ven_mon keeps it;
-- tmp_id_lven: the stored sale row a loaded line came from (0 none).
ALTER TABLE tmp_detalle_inv
  ADD COLUMN IF NOT EXISTS tmp_id_lven INT UNSIGNED NOT NULL DEFAULT 0 AFTER tmp_id_ldet,
  ADD COLUMN IF NOT EXISTS tmp_mon VARCHAR(5) NOT NULL DEFAULT '';

CALL sp_alterar_tablas_anio('movinv_ccm_tpl',
  'ADD COLUMN IF NOT EXISTS ccm_dias SMALLINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS ccm_vence DATE NULL');
