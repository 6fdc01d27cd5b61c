-- sp_graba_inm1(empresa, cod, zona, numero, modelo, matricula, chip,
-- propietario, arrendatario, telefono, celular, cobrar_a, email, usuario):
-- one condominium unit, stored inside the caller's transaction (it never
-- commits). Texts come without their trailing blanks; the owner and tenant
-- are identity numbers given as digits ('' is 0). A blank code makes a new
-- unit as sp_graba_inm_bloque does, with its refusals; a non-blank code
-- changes that unit (its zone and number included). Answers one row:
-- nuevo_id, the unit's code.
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
