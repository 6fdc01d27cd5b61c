-- Lines written with the chart's padded key ('11050500000000000000') where
-- the forms write the code as the chart shows it ('110505', the length its
-- level descriptor gives): the balances grouped by the line's code counted
-- the account twice. Each such line takes the chart's shown code; the
-- monthly totals follow through the lines' update trigger.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movctb_det_[0-9]{4}$'
       AND EXISTS (SELECT 1 FROM information_schema.tables h
                    WHERE h.table_schema = DATABASE()
                      AND h.table_name = CONCAT('movctb_cab_', RIGHT(table_name, 4)))
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movctb_det_', v_anio, ' d',
      ' JOIN movctb_cab_', v_anio, ' h ON h.id = d.mov_id',
      ' JOIN (SELECT empresa, puc_cod, MOD(',
      '   (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''1'', ''''))) * 1',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''2'', ''''))) * 2',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''3'', ''''))) * 3',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''4'', ''''))) * 4',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''5'', ''''))) * 5',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''6'', ''''))) * 6',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''7'', ''''))) * 7',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''8'', ''''))) * 8',
      ' + (CHAR_LENGTH(n) - CHAR_LENGTH(REPLACE(n, ''9'', ''''))) * 9, 100) AS largo',
      '   FROM (SELECT empresa, puc_cod, IFNULL(REGEXP_SUBSTR(puc_desc, ''^[1-9]+''), '''') AS n',
      '           FROM mae_puc WHERE puc_ano = ', v_anio,
      '            AND CHAR_LENGTH(puc_cod) = 20) p0) p',
      '   ON p.empresa = h.empresa AND p.puc_cod = d.lmov_cta',
      ' SET d.lmov_cta = LEFT(d.lmov_cta, p.largo)',
      ' WHERE CHAR_LENGTH(d.lmov_cta) = 20 AND p.largo BETWEEN 1 AND 19',
      '   AND SUBSTRING(d.lmov_cta, p.largo + 1) = REPEAT(''0'', 20 - p.largo)');
  END LOOP;
  CLOSE c;
END;
