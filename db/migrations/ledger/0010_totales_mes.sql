-- The ledger's reading side: covering indexes for the auxiliaries and the
-- balances, and the monthly totals per account that the triggers of
-- sp_crear_triggers_totmes keep, rebuilt here for the years already made.

CALL sp_alterar_tablas_anio('movctb_det_tpl',
  'ADD KEY IF NOT EXISTS ix_movctb_det_cta_mov (lmov_cta, mov_id, lmov_debito, lmov_credito),
   ADD KEY IF NOT EXISTS ix_movctb_det_ter_cta (lmov_ter, lmov_cta, mov_id),
   ADD KEY IF NOT EXISTS ix_movctb_det_cen_cta (lmov_cen, lmov_cta, mov_id),
   ADD KEY IF NOT EXISTS ix_movctb_det_proy_cta (lmov_proy, lmov_cta, mov_id)');

CALL sp_alterar_tablas_anio('movctb_cab_tpl',
  'ADD KEY IF NOT EXISTS ix_movctb_cab_estado (empresa, mov_fec, mov_estado, mov_tipo, id)');

-- Per company, account as posted, month and voucher type: the sums and the
-- number of lines of "Activo" vouchers. Keyed by type, so a change to a type's
-- com_ctb_mov needs no rebuild; a row whose lines are gone keeps lineas 0.
CREATE TABLE IF NOT EXISTS movctb_totmes_tpl (
  empresa INT UNSIGNED NOT NULL,
  cuenta VARCHAR(20) NOT NULL,
  mes TINYINT UNSIGNED NOT NULL,
  mov_tipo VARCHAR(5) NOT NULL,
  debito DECIMAL(20,2) NOT NULL DEFAULT 0,
  credito DECIMAL(20,2) NOT NULL DEFAULT 0,
  lineas INT NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, cuenta, mes, mov_tipo),
  KEY ix_movctb_totmes_mes (empresa, mes, cuenta)
);

-- Every year with voucher tables gets its totals table and triggers, and its
-- totals from its lines, company by company.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movctb_det_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    CALL sp_crear_tablas_anio(v_anio);
    CALL sp_rehacer_totmes(NULL, v_anio);
  END LOOP;
  CLOSE c;
END;
