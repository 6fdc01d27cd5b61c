-- A settlement's ledger voucher carries the origin "nomin", the word the
-- voucher list knows and opens for change. Vouchers posted before under "nom"
-- take it, in every year's table; the settlement finds its voucher again by
-- this word and its header id.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_tabla VARCHAR(64);
  DECLARE c CURSOR FOR
    SELECT table_name FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movctb_cab_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_tabla;
    IF v_fin THEN LEAVE anios; END IF;
    EXECUTE IMMEDIATE CONCAT('UPDATE ', v_tabla, ' SET mov_origen = ''nomin''',
                             ' WHERE mov_origen = ''nom''');
  END LOOP;
  CLOSE c;
END;
