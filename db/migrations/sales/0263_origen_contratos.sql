-- The contract invoices' kind code is three letters: 'lum'. The invoices
-- stored before under 'lumb' (their header's cab_leg_tip, their voucher's
-- mov_origen) take it, so the print, the returns and the rights find them as
-- the new ones.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_tabla VARCHAR(64);
  DECLARE c CURSOR FOR
    SELECT table_name FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^mov(inv|ctb)_cab_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  tablas: LOOP
    FETCH c INTO v_tabla;
    IF v_fin THEN LEAVE tablas; END IF;
    IF v_tabla LIKE 'movinv%' THEN
      EXECUTE IMMEDIATE CONCAT('UPDATE ', v_tabla, ' SET cab_leg_tip = ''lum'' ',
                               'WHERE cab_leg_tip = ''lumb''');
    ELSE
      EXECUTE IMMEDIATE CONCAT('UPDATE ', v_tabla, ' SET mov_origen = ''lum'' ',
                               'WHERE mov_origen = ''lumb''');
    END IF;
  END LOOP;
  CLOSE c;
END;
