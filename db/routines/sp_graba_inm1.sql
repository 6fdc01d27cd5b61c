-- The condominium units, stored inside the caller's transaction (neither
-- routine commits). Texts come without their trailing blanks; the owner and
-- tenant are identity numbers given as digits ('' is 0); a blank "who is
-- charged" is the owner, "P".

-- sp_graba_inm_bloque(empresa, inmuebles, usuario): new units, given as a
-- JSON array with one array per unit: [zona, numero, modelo, matricula, chip,
-- propietario, arrendatario, telefono, celular, cobrar_a, email]; what a unit
-- leaves out is blank (the owner and tenant 0). Each unit's code is its zone
-- and number, trimmed and joined. Answers one row per unit, in the order
-- given: nuevo_id, its code.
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

-- sp_graba_inm1(empresa, cod, zona, numero, modelo, matricula, chip,
-- propietario, arrendatario, telefono, celular, cobrar_a, email, usuario):
-- one unit. A blank code makes a new unit as sp_graba_inm_bloque does, with
-- its refusals; a non-blank code changes that unit (its zone and number
-- included). Answers one row: nuevo_id, the unit's code.
--
-- Refused (SQLSTATE 45000, nothing written) besides: a change of a unit that
-- is not stored, and a change that would give a unit the zone and number of
-- another one.
CREATE OR REPLACE PROCEDURE sp_graba_inm1(IN p_empresa INT UNSIGNED, IN p_cod VARCHAR(10),
                                          IN p_zona VARCHAR(5), IN p_numero VARCHAR(5),
                                          IN p_modelo VARCHAR(5), IN p_matricula VARCHAR(50),
                                          IN p_chip VARCHAR(50), IN p_propietario VARCHAR(20),
                                          IN p_arrendatario VARCHAR(20),
                                          IN p_telefono VARCHAR(20), IN p_celular VARCHAR(20),
                                          IN p_cobrar_a VARCHAR(1), IN p_email VARCHAR(100),
                                          IN p_usuario VARCHAR(20))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cod VARCHAR(10) DEFAULT TRIM(IFNULL(p_cod, ''));
  DECLARE v_zona VARCHAR(5) DEFAULT TRIM(IFNULL(p_zona, ''));
  DECLARE v_numero VARCHAR(5) DEFAULT TRIM(IFNULL(p_numero, ''));
  DECLARE v_prop BIGINT UNSIGNED DEFAULT CAST(NULLIF(TRIM(IFNULL(p_propietario, '')), '')
                                               AS UNSIGNED);
  DECLARE v_arre BIGINT UNSIGNED DEFAULT CAST(NULLIF(TRIM(IFNULL(p_arrendatario, '')), '')
                                               AS UNSIGNED);
  DECLARE v_msg VARCHAR(200);

  IF v_cod = '' THEN
    CALL sp_graba_inm_bloque(p_empresa,
                             JSON_ARRAY(JSON_ARRAY(v_zona, v_numero, IFNULL(p_modelo, ''),
                                                   IFNULL(p_matricula, ''), IFNULL(p_chip, ''),
                                                   IFNULL(v_prop, 0), IFNULL(v_arre, 0),
                                                   IFNULL(p_telefono, ''), IFNULL(p_celular, ''),
                                                   IFNULL(p_cobrar_a, ''), IFNULL(p_email, ''))),
                             p_usuario);
  ELSE
    IF NOT EXISTS (SELECT 1 FROM proph_mae_inm
                    WHERE empresa = p_empresa AND cod = v_cod FOR UPDATE) THEN
      SET v_msg = CONCAT('No existe el inmueble ', v_cod);
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF EXISTS (SELECT 1 FROM proph_mae_inm
                WHERE empresa = p_empresa AND zona = v_zona AND numero = v_numero
                  AND cod <> v_cod) THEN
      SET v_msg = CONCAT('Ya existe un inmueble en la zona ', v_zona, ' con el número ', v_numero);
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    UPDATE proph_mae_inm
       SET zona = v_zona, numero = v_numero, modelo = IFNULL(p_modelo, ''),
           matricula = IFNULL(p_matricula, ''), chip = IFNULL(p_chip, ''),
           propietario = IFNULL(v_prop, 0), arrendatario = IFNULL(v_arre, 0),
           telefono = IFNULL(p_telefono, ''), celular = IFNULL(p_celular, ''),
           cobrar_a = IFNULL(NULLIF(p_cobrar_a, ''), 'P'), email = IFNULL(p_email, '')
     WHERE empresa = p_empresa AND cod = v_cod;
    SELECT v_cod AS nuevo_id;
  END IF;
END;
