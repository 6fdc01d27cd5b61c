-- The contract invoices' kind code is "lumb": the invoice header's
-- cab_leg_tip, the origin of its voucher and the print mode are one word, so
-- a reprint hands the print class the word that chooses the contract layout.
-- The invoices stored under 'lum' take it back.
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
      EXECUTE IMMEDIATE CONCAT('UPDATE ', v_tabla, ' SET cab_leg_tip = ''lumb'' ',
                               'WHERE cab_leg_tip = ''lum''');
    ELSE
      EXECUTE IMMEDIATE CONCAT('UPDATE ', v_tabla, ' SET mov_origen = ''lumb'' ',
                               'WHERE mov_origen = ''lum''');
    END IF;
  END LOOP;
  CLOSE c;
END;
