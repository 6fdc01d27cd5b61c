-- The stock kept per company, product, warehouse, month and voucher type by
-- the triggers of sp_crear_triggers_salmes, as movctb_totmes_YYYY keeps the
-- ledger's: the quantities and the number of the lines of documents 'Activo'
-- and 'Retorno' (the states every stock reading counts). Keyed by type, so a
-- change to a type's flags (com_inv, com_fac, com_rem, com_not) needs no
-- rebuild: the readings join the types. `periodo` is the month as yyyymm. A
-- row whose lines are gone keeps lineas 0.
CREATE TABLE IF NOT EXISTS movinv_salmes_tpl (
  empresa INT UNSIGNED NOT NULL,
  det_cod VARCHAR(20) NOT NULL,
  det_bod SMALLINT UNSIGNED NOT NULL,
  periodo MEDIUMINT UNSIGNED NOT NULL,
  cab_tip VARCHAR(5) NOT NULL,
  cantidad DECIMAL(20,4) NOT NULL DEFAULT 0,
  lineas INT NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, det_cod, det_bod, periodo, cab_tip)
);

-- Every year with movement tables gets its stock table and triggers, and its
-- stock from its lines.
BEGIN NOT ATOMIC
  FOR a IN (SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) AS anio
              FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP '^movinv_det_[0-9]{4}$'
             ORDER BY 1) DO
    CALL sp_crear_tablas_anio(a.anio);
    CALL sp_rehacer_salmes(NULL, a.anio);
  END FOR;
END;
