-- sp_graba_inm_bloque(empresa, inmuebles, usuario): new condominium units,
-- stored inside the caller's transaction (it never commits), given as a
-- JSON array with one array per unit: [zona, numero, modelo, matricula, chip,
-- propietario, arrendatario, telefono, celular, cobrar_a, email]; what a unit
-- leaves out is blank (the owner and tenant 0). Each unit's code is its zone
-- and number, trimmed and joined (at most 10 characters); a blank "who is
-- charged" is the owner, "P". Answers one row per unit, in the order given:
-- nuevo_id, its code.
--
-- Refused (SQLSTATE 45000, nothing written) as if the units were stored one
-- after another, naming the first one that breaks a rule: its zone and
-- number already stored (or given before it), else its code.
CREATE OR REPLACE PROCEDURE sp_graba_inm_bloque(IN p_empresa INT UNSIGNED,
                                                IN p_inmuebles LONGTEXT,
                                                IN p_usuario VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_zona_numero INT;  -- the first unit whose zone and number are taken
  DECLARE v_codigo INT;       -- the first unit whose code is taken
  DECLARE v_msg VARCHAR(200);
  -- The table's unique keys on the code and on the zone and number refuse
  -- the block; only then is the first unit to blame looked for.
  DECLARE EXIT HANDLER FOR 1062
  BEGIN
    SELECT MIN(IF(u.n_zona > 1 OR EXISTS (SELECT 1 FROM proph_mae_inm i
                                           WHERE i.empresa = p_empresa AND i.zona = u.zona
                                             AND i.numero = u.numero), u.orden, NULL)),
           MIN(IF(u.n_cod > 1 OR EXISTS (SELECT 1 FROM proph_mae_inm i
                                          WHERE i.empresa = p_empresa AND i.cod = u.cod),
                  u.orden, NULL))
      INTO v_zona_numero, v_codigo
      FROM (SELECT j.orden, j.zona, j.numero, j.cod,
                   ROW_NUMBER() OVER (PARTITION BY j.zona, j.numero ORDER BY j.orden) AS n_zona,
                   ROW_NUMBER() OVER (PARTITION BY j.cod ORDER BY j.orden) AS n_cod
              FROM (SELECT t.orden, TRIM(IFNULL(t.zona, '')) AS zona,
                           TRIM(IFNULL(t.numero, '')) AS numero,
                           CONCAT(TRIM(IFNULL(t.zona, '')), TRIM(IFNULL(t.numero, ''))) AS cod
                      FROM JSON_TABLE(p_inmuebles, '$[*]' COLUMNS (
                             orden FOR ORDINALITY,
                             zona VARCHAR(5) PATH '$[0]',
                             numero VARCHAR(5) PATH '$[1]')) t) j) u;
    IF v_zona_numero IS NOT NULL AND (v_codigo IS NULL OR v_zona_numero <= v_codigo) THEN
      SET v_msg = CONCAT('Ya existe un inmueble en la zona ',
                         TRIM(JSON_UNQUOTE(JSON_EXTRACT(p_inmuebles,
                                                        CONCAT('$[', v_zona_numero - 1, '][0]')))),
                         ' con el número ',
                         TRIM(JSON_UNQUOTE(JSON_EXTRACT(p_inmuebles,
                                                        CONCAT('$[', v_zona_numero - 1, '][1]')))));
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF v_codigo IS NOT NULL THEN
      SET v_msg = CONCAT('Ya existe el inmueble ',
                         TRIM(JSON_UNQUOTE(JSON_EXTRACT(p_inmuebles,
                                                        CONCAT('$[', v_codigo - 1, '][0]')))),
                         TRIM(JSON_UNQUOTE(JSON_EXTRACT(p_inmuebles,
                                                        CONCAT('$[', v_codigo - 1, '][1]')))));
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    RESIGNAL;
  END;

  IF p_inmuebles IS NULL OR NOT JSON_VALID(p_inmuebles) OR JSON_TYPE(p_inmuebles) <> 'ARRAY' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los inmuebles no llegaron en el formato esperado';
  END IF;

  INSERT INTO proph_mae_inm (empresa, cod, zona, numero, modelo, matricula, chip, propietario,
                             arrendatario, telefono, celular, cobrar_a, email)
  SELECT p_empresa, CONCAT(TRIM(IFNULL(t.zona, '')), TRIM(IFNULL(t.numero, ''))),
         TRIM(IFNULL(t.zona, '')), TRIM(IFNULL(t.numero, '')), IFNULL(t.modelo, ''),
         IFNULL(t.matricula, ''), IFNULL(t.chip, ''),
         IFNULL(CAST(NULLIF(TRIM(t.propietario), '') AS UNSIGNED), 0),
         IFNULL(CAST(NULLIF(TRIM(t.arrendatario), '') AS UNSIGNED), 0),
         IFNULL(t.telefono, ''), IFNULL(t.celular, ''), IFNULL(NULLIF(t.cobrar_a, ''), 'P'),
         IFNULL(t.email, '')
    FROM JSON_TABLE(p_inmuebles, '$[*]' COLUMNS (
           orden FOR ORDINALITY,
           zona VARCHAR(5) PATH '$[0]',
           numero VARCHAR(5) PATH '$[1]',
           modelo VARCHAR(5) PATH '$[2]',
           matricula VARCHAR(50) PATH '$[3]',
           chip VARCHAR(50) PATH '$[4]',
           propietario VARCHAR(20) PATH '$[5]',
           arrendatario VARCHAR(20) PATH '$[6]',
           telefono VARCHAR(20) PATH '$[7]',
           celular VARCHAR(20) PATH '$[8]',
           cobrar_a VARCHAR(1) PATH '$[9]',
           email VARCHAR(100) PATH '$[10]')) t;

  SELECT CONCAT(TRIM(IFNULL(t.zona, '')), TRIM(IFNULL(t.numero, ''))) AS nuevo_id
    FROM JSON_TABLE(p_inmuebles, '$[*]' COLUMNS (
           orden FOR ORDINALITY,
           zona VARCHAR(5) PATH '$[0]',
           numero VARCHAR(5) PATH '$[1]')) t
   ORDER BY t.orden;
END;
