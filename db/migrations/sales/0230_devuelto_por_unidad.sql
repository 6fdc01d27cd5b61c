-- What the credit notes returned of each unit of an invoice, kept on the
-- unit (sp_kernel_marcar_devuelto): a line's (det_cant_dev, the sum of its units), a
-- lot's and a serial's; and the ticket stock a travel line carries besides
-- its series and number (det_stock_id, det_stock_iata), which the travel
-- return reads from the invoice's lines and writes on its own.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_cant_dev DECIMAL(16,4) NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_stock_id BIGINT UNSIGNED NOT NULL DEFAULT 0,
   ADD COLUMN IF NOT EXISTS det_stock_iata VARCHAR(10) NOT NULL DEFAULT ''''');
CALL sp_alterar_tablas_anio('movinv_lot_tpl',
  'ADD COLUMN IF NOT EXISTS lot_cant_dev DECIMAL(16,4) NOT NULL DEFAULT 0');
CALL sp_alterar_tablas_anio('movinv_ser_tpl',
  'ADD COLUMN IF NOT EXISTS ser_cant_dev DECIMAL(16,4) NOT NULL DEFAULT 0');

-- The routines read the units' figures now; the text they shared goes.
DROP FUNCTION IF EXISTS teskalfnc_piezas;

-- The stored notes' figures: every credit note not voided, year by year.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movinv_cab_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    -- A cursor cannot read a statement made at run time: the notes go one by
    -- one, each the lowest id after the last done.
    SET @ncm_id = 0;
    notas: LOOP
      EXECUTE IMMEDIATE CONCAT(
        'SELECT MIN(n.cab_id) INTO @ncm_sig FROM movinv_cab_', v_anio, ' n',
        ' JOIN mae_comprobantes t ON t.empresa = n.empresa AND t.com_cod = n.cab_tip',
        '  AND t.com_not = 1 AND t.com_fac_tiponot = ''C''',
        ' WHERE n.cab_id > @ncm_id AND n.cab_estado <> ''Anulado''');
      IF @ncm_sig IS NULL THEN LEAVE notas; END IF;
      EXECUTE IMMEDIATE CONCAT('SELECT MIN(empresa) INTO @ncm_emp FROM movinv_cab_', v_anio,
                               ' WHERE cab_id = @ncm_sig');
      CALL sp_kernel_marcar_devuelto(@ncm_emp, v_anio, @ncm_sig, 1);
      SET @ncm_id = @ncm_sig;
    END LOOP;
  END LOOP;
  CLOSE c;
END;
