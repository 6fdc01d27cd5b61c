-- An order's advance posts under the order's own origin ('ped') and goes
-- with the order when it is voided or deleted. Advances saved before were
-- posted under the cash receipts' origin ('rdc') with the order's header id:
-- those are moved to 'ped', so voiding or deleting their order finds them.
-- A cash receipt keeps 'rdc': only a voucher whose header id is a customer
-- order's of the same year and whose lines carry that order's advance concept
-- ("Anticipo pedido <type> <number>") is taken.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables t
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movctb_cab_[0-9]{4}$'
       AND EXISTS (SELECT 1 FROM information_schema.tables i
                    WHERE i.table_schema = DATABASE()
                      AND i.table_name = CONCAT('movinv_cab_', RIGHT(t.table_name, 4)))
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movctb_cab_', v_anio, ' c',
      ' JOIN movinv_cab_', v_anio, ' p ON p.empresa = c.empresa AND p.cab_id = c.mov_origen_id',
      ' JOIN mae_comprobantes m ON m.empresa = p.empresa AND m.com_cod = p.cab_tip',
      '  AND m.com_pedc = 1',
      ' SET c.mov_origen = ''ped''',
      ' WHERE c.mov_origen = ''rdc'' AND EXISTS (SELECT 1 FROM movctb_det_', v_anio, ' d',
      '  WHERE d.mov_id = c.id',
      '   AND d.lmov_concepto = CONCAT(''Anticipo pedido '', p.cab_tip, '' '', p.cab_num))');
  END LOOP;
  CLOSE c;
END;
