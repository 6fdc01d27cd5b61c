-- p_texto in lines of at most p_ancho characters, one row `texto` each, in
-- printing order. A line ends at the last blank that fits (the blank is
-- dropped) or just after the last "/" that fits (kept), whichever leaves the
-- longer line; without either it is cut at the width. No row for a blank
-- text. Works on a temporary table of the connection.
CREATE OR REPLACE PROCEDURE sp_wordwrap(IN p_texto TEXT, IN p_ancho INT)
  NOT DETERMINISTIC
  MODIFIES SQL DATA
BEGIN
  DECLARE v_resto TEXT DEFAULT TRIM(IFNULL(p_texto, ''));
  DECLARE v_ventana TEXT;
  DECLARE v_blanco INT;
  DECLARE v_barra INT;
  DECLARE v_corte INT;
  IF p_ancho IS NULL OR p_ancho < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ancho de línea inválido';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tt_wordwrap;
  CREATE TEMPORARY TABLE tt_wordwrap (
    linea INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
    texto TEXT NOT NULL
  );
  WHILE v_resto <> '' DO
    IF CHAR_LENGTH(v_resto) <= p_ancho THEN
      INSERT INTO tt_wordwrap (texto) VALUES (v_resto);
      SET v_resto = '';
    ELSE
      -- The width and the character after it: a blank just past the width
      -- still ends a full line there.
      SET v_ventana = LEFT(v_resto, p_ancho + 1);
      SET v_blanco = CHAR_LENGTH(v_ventana) - LOCATE(' ', REVERSE(v_ventana)) + 1;
      IF LOCATE(' ', v_ventana) = 0 OR v_blanco = 1 THEN
        SET v_blanco = 0;
      END IF;
      SET v_ventana = LEFT(v_resto, p_ancho);
      SET v_barra = CHAR_LENGTH(v_ventana) - LOCATE('/', REVERSE(v_ventana)) + 1;
      IF LOCATE('/', v_ventana) = 0 THEN
        SET v_barra = 0;
      END IF;
      IF v_blanco = 0 AND v_barra = 0 THEN
        SET v_corte = p_ancho;
        INSERT INTO tt_wordwrap (texto) VALUES (LEFT(v_resto, v_corte));
      ELSEIF v_barra >= v_blanco - 1 THEN
        SET v_corte = v_barra;
        INSERT INTO tt_wordwrap (texto) VALUES (LEFT(v_resto, v_corte));
      ELSE
        SET v_corte = v_blanco;
        INSERT INTO tt_wordwrap (texto) VALUES (RTRIM(LEFT(v_resto, v_corte - 1)));
      END IF;
      SET v_resto = TRIM(SUBSTRING(v_resto, v_corte + 1));
    END IF;
  END WHILE;
  SELECT texto FROM tt_wordwrap ORDER BY linea;
  DROP TEMPORARY TABLE tt_wordwrap;
END;
