-- The travel agency's delivery note: each work line carries the principal on
-- whose behalf the service is sold (0: none) and the ticket it was captured
-- with (0: none); principals are the third parties linked as "Mandante".
ALTER TABLE tmp_detalle_inv
  ADD COLUMN IF NOT EXISTS tmp_nit_mandante BIGINT UNSIGNED NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tmp_id_tiquete INT UNSIGNED NOT NULL DEFAULT 0;

INSERT IGNORE INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (25, 'Mandante');

-- The passengers of the tickets sold, by their id: one list for every company.
CREATE TABLE IF NOT EXISTS av_mae_pasajeros (
  id VARCHAR(20) NOT NULL PRIMARY KEY,
  pas_ap VARCHAR(100) NOT NULL DEFAULT '',
  pas_no VARCHAR(100) NOT NULL DEFAULT ''
);

-- Their names are people's data: every change goes to the audit log.
CALL sp_crear_triggers_aud_maestros();
