-- Session accounts lose the DDL and the routine rights they had on the whole
-- database: what remains on it is EXECUTE and CREATE TEMPORARY TABLES, and the
-- rights on each table come from SP_DERECHOS_SESION, which the migrator runs
-- after the migrations.
BEGIN NOT ATOMIC
  DECLARE v_fin BOOLEAN DEFAULT FALSE;
  DECLARE v_cuenta VARCHAR(128);
  DECLARE v_patron VARCHAR(200) DEFAULT REPLACE(REPLACE(DATABASE(), '_', '\\_'), '%', '\\%');
  DECLARE c CURSOR FOR
    SELECT d.User
      FROM mysql.db d
      JOIN mysql.global_priv g ON g.User = d.User AND g.Host = d.Host
     WHERE d.Db = v_patron AND d.Host = '%'
       AND CAST(d.User AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$'
       AND JSON_VALUE(g.Priv, '$.access') = '0';
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = TRUE;
  OPEN c;
  cuentas: LOOP
    FETCH c INTO v_cuenta;
    IF v_fin THEN
      LEAVE cuentas;
    END IF;
    EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON `', REPLACE(v_patron, '`', '``'), '`.* FROM ',
                             QUOTE(v_cuenta), '@''%''');
    EXECUTE IMMEDIATE CONCAT('GRANT EXECUTE, CREATE TEMPORARY TABLES ON `', REPLACE(v_patron, '`', '``'),
                             '`.* TO ', QUOTE(v_cuenta), '@''%''');
  END LOOP;
  CLOSE c;
END;
