-- An order's events and the remarks on its parts carry the order's number
-- in lmov_id and lepar_id, all the rows of one order sharing it; each row
-- keeps a number of its own that the database gives (lmov_reg, lepar_reg),
-- by which the installed parts name the event that recorded them. The
-- company stays in the keys: two companies' counters give the same numbers.
-- The two tables' triggers (audit, company control) name the columns: each
-- is made again as it was, with the columns' new names.
CREATE TEMPORARY TABLE tmp_taller_disparadores AS
SELECT trigger_name AS nombre, event_object_table AS tabla, action_timing AS cuando,
       event_manipulation AS evento, action_statement AS cuerpo, action_order AS orden,
       CONCAT(QUOTE(SUBSTRING_INDEX(definer, '@', 1)), '@',
              QUOTE(SUBSTRING_INDEX(definer, '@', -1))) AS autor
  FROM information_schema.triggers
 WHERE event_object_schema = DATABASE()
   AND event_object_table IN ('taller_lmovimiento', 'taller_lestpar');

BEGIN NOT ATOMIC
  FOR t IN (SELECT nombre FROM tmp_taller_disparadores) DO
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER `', REPLACE(t.nombre, '`', '``'), '`');
  END FOR;
END;

ALTER TABLE taller_lmovimiento
  CHANGE COLUMN lmov_id lmov_reg BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  CHANGE COLUMN mov_id lmov_id BIGINT UNSIGNED NOT NULL;

ALTER TABLE taller_lestpar
  CHANGE COLUMN lepar_id lepar_reg BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  CHANGE COLUMN mov_id lepar_id BIGINT UNSIGNED NOT NULL;

BEGIN NOT ATOMIC
  FOR t IN (SELECT * FROM tmp_taller_disparadores ORDER BY tabla, evento, cuando, orden) DO
    EXECUTE IMMEDIATE CONCAT(
      'CREATE DEFINER=', t.autor, ' TRIGGER `', REPLACE(t.nombre, '`', '``'), '` ', t.cuando, ' ',
      t.evento, ' ON `', t.tabla, '` FOR EACH ROW ',
      IF(t.tabla = 'taller_lmovimiento',
         REPLACE(REPLACE(REPLACE(t.cuerpo, 'lmov_id', '{reg}'), 'mov_id', 'lmov_id'), '{reg}',
                 'lmov_reg'),
         REPLACE(REPLACE(REPLACE(t.cuerpo, 'lepar_id', '{reg}'), 'mov_id', 'lepar_id'), '{reg}',
                 'lepar_reg')));
  END FOR;
END;

DROP TEMPORARY TABLE tmp_taller_disparadores;
