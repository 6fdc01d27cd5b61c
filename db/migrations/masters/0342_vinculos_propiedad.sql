-- The condominium's link kinds of a third party: 6 "Propietario" and 7
-- "Arrendatario", which the unit form reads by id. Another kind already at
-- 6 or 7 (the first list had "Ingeniero" at 6, found by its name elsewhere)
-- moves to a new id with its links; nothing else is renumbered.
SET @mover = EXISTS (SELECT 1 FROM ref_tervinculos WHERE vinc_id = 6 AND vinc_nombre <> 'Propietario');
SET @nuevo = (SELECT GREATEST(IFNULL(MAX(vinc_id), 0), 7) + 1 FROM ref_tervinculos);
INSERT INTO ref_tervinculos (vinc_id, vinc_nombre)
  SELECT @nuevo, vinc_nombre FROM ref_tervinculos WHERE vinc_id = 6 AND @mover;
UPDATE tervinculo SET tvinc_vincid = @nuevo WHERE tvinc_vincid = 6 AND @mover;
DELETE FROM ref_tervinculos WHERE vinc_id = 6 AND @mover;

SET @mover = EXISTS (SELECT 1 FROM ref_tervinculos WHERE vinc_id = 7 AND vinc_nombre <> 'Arrendatario');
SET @nuevo = (SELECT GREATEST(IFNULL(MAX(vinc_id), 0), 7) + 1 FROM ref_tervinculos);
INSERT INTO ref_tervinculos (vinc_id, vinc_nombre)
  SELECT @nuevo, vinc_nombre FROM ref_tervinculos WHERE vinc_id = 7 AND @mover;
UPDATE tervinculo SET tvinc_vincid = @nuevo WHERE tvinc_vincid = 7 AND @mover;
DELETE FROM ref_tervinculos WHERE vinc_id = 7 AND @mover;

INSERT IGNORE INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (6, 'Propietario'), (7, 'Arrendatario');
