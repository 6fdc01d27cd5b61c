-- The parts installed on an order name it in lpar_mov_id, as the other
-- columns of the table are named. The table's triggers (audit, company
-- control) name the column: each is made again as it was, with the new name.
CREATE TEMPORARY TABLE tmp_taller_disparadores AS
SELECT trigger_name AS nombre, action_timing AS cuando, event_manipulation AS evento,
       action_statement AS cuerpo, action_order AS orden,
       CONCAT(QUOTE(SUBSTRING_INDEX(definer, '@', 1)), '@',
              QUOTE(SUBSTRING_INDEX(definer, '@', -1))) AS autor
  FROM information_schema.triggers
 WHERE event_object_schema = DATABASE() AND event_object_table = 'taller_lpartes';

BEGIN NOT ATOMIC
  FOR t IN (SELECT nombre FROM tmp_taller_disparadores) DO
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER `', REPLACE(t.nombre, '`', '``'), '`');
  END FOR;
END;

ALTER TABLE taller_lpartes
  CHANGE COLUMN mov_id lpar_mov_id BIGINT UNSIGNED NOT NULL;

-- lpar_lmov_id holds "mov_id" too: it is set aside while the column's name
-- changes.
BEGIN NOT ATOMIC
  FOR t IN (SELECT * FROM tmp_taller_disparadores ORDER BY evento, cuando, orden) DO
    EXECUTE IMMEDIATE CONCAT(
      'CREATE DEFINER=', t.autor, ' TRIGGER `', REPLACE(t.nombre, '`', '``'), '` ', t.cuando, ' ',
      t.evento, ' ON `taller_lpartes` FOR EACH ROW ',
      REPLACE(REPLACE(REPLACE(t.cuerpo, 'lpar_lmov_id', '{evento}'), 'mov_id', 'lpar_mov_id'),
              '{evento}', 'lpar_lmov_id'));
  END FOR;
END;

DROP TEMPORARY TABLE tmp_taller_disparadores;
