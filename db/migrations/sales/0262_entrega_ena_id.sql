-- The delivery row's own id takes the name the orders read it by, ena_id,
-- like the rest of the row's columns. Each year's audit triggers name the
-- key: its insert and delete triggers go first and are made again with its
-- update trigger by sp_alterar_tablas_anio.
BEGIN NOT ATOMIC
  FOR t IN (SELECT k.table_name AS tabla FROM information_schema.columns k
             WHERE k.table_schema = DATABASE() AND k.column_name = 'ent_id'
               AND k.table_name REGEXP '^movinv_ent_[0-9]{4}$') DO
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS `', t.tabla, '_aud_ai`');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS `', t.tabla, '_aud_ad`');
  END FOR;
END;
CALL sp_alterar_tablas_anio('movinv_ent_tpl',
  'CHANGE COLUMN IF EXISTS ent_id ena_id INT UNSIGNED NOT NULL AUTO_INCREMENT');
