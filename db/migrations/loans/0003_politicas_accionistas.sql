-- The shareholders of a policy: one line per shareholder (a third party
-- linked as "Accionista", link kind 1) with its share of the credits'
-- capital in per cent. The lines carry no company: a policy's id finds them.
-- Another kind already at 1 moves to a new id with its links, as the
-- condominium's kinds did; nothing else is renumbered.
SET @mover = EXISTS (SELECT 1 FROM ref_tervinculos WHERE vinc_id = 1 AND vinc_nombre <> 'Accionista');
SET @nuevo = (SELECT GREATEST(IFNULL(MAX(vinc_id), 0), 1) + 1 FROM ref_tervinculos);
INSERT INTO ref_tervinculos (vinc_id, vinc_nombre)
  SELECT @nuevo, vinc_nombre FROM ref_tervinculos WHERE vinc_id = 1 AND @mover;
UPDATE tervinculo SET tvinc_vincid = @nuevo WHERE tvinc_vincid = 1 AND @mover;
DELETE FROM ref_tervinculos WHERE vinc_id = 1 AND @mover;
INSERT IGNORE INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (1, 'Accionista');

CREATE TABLE IF NOT EXISTS cred_pol_det (
  pol_id BIGINT UNSIGNED NOT NULL,
  pol_did BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  pol_nit BIGINT UNSIGNED NOT NULL,
  pol_por DECIMAL(7,4) NOT NULL DEFAULT 0,
  UNIQUE KEY ux_cred_pol_det_accionista (pol_id, pol_nit),
  KEY ix_cred_pol_det_politica (pol_id)
);

-- Who gets the capital of a credit: audited as the credits are.
CALL sp_crear_triggers_aud_maestros();
