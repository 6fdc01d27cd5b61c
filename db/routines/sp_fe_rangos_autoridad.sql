-- SP_FE_RANGOS_AUTORIDAD(empresa): the company's numbering ranges, as the tax
-- authority holds them for its tax id (fe_autoridad_rangos), replace those it
-- answered before, inside the caller's transaction (TAXWIRE "rangofactura"
-- holds one: all or none). Sessions only read fe_rangos: a range widened by
-- hand would let invoices be numbered past the authority's resolution.
-- Administrators, the installation and users with the sales and electronic
-- invoicing right (an option under "5") in the company; anyone else is refused
-- before anything. An answer with no range for the company (the service down,
-- a tax id it does not know) keeps the ranges stored: the company would be
-- left with none to invoice from. Likewise a row of the answer that cannot be
-- used replaces nothing: its first number above its last, a validity date
-- that cannot be read (fn_fe_fecha_rango: the resolutions form reads it by
-- position into the voucher type's expiry), a validity over before today or
-- not yet begun (today: Colombian legal date of the server's clock); the
-- stored ranges of its prefix stay while the answer brings no usable one for
-- it. With a usable one, the prefix's resolutions are copied as the
-- authority lists them, the run-out ones too (the resolutions form shows
-- them, the latest first), but a range whose first number is above its
-- last, which nobody can number from, one whose dates cannot be read, and
-- one not yet begun (the form takes the latest resolution into the type).
-- A blank prefix (a voucher type numbered without one) and a range from 0
-- are the authority's to give and are taken as given. The table's audit
-- triggers log each row replaced, with the caller as its author.

-- A validity date of the authority's answer as the resolutions form reads it
-- (year, month and day by position, the two separators whatever they are),
-- or NULL for a text that is no such day: "31/12/2001", "20011231",
-- "2001-13-45" and a blank are none, and the form would read them into a
-- voucher type's expiry that is no date.
CREATE OR REPLACE FUNCTION fn_fe_fecha_rango(p_texto VARCHAR(10))
  RETURNS DATE
  DETERMINISTIC NO SQL
  SQL SECURITY INVOKER
  RETURN IF(p_texto REGEXP '^[0-9]{4}[^0-9][0-9]{2}[^0-9][0-9]{2}$',
            teskalf_fecha(CONCAT(SUBSTRING(p_texto, 1, 4), '-', SUBSTRING(p_texto, 6, 2), '-',
                                 SUBSTRING(p_texto, 9, 2)), '%Y-%m-%d'),
            NULL);

CREATE OR REPLACE PROCEDURE SP_FE_RANGOS_AUTORIDAD(IN p_empresa INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
cuerpo:
BEGIN
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE v_utiles INT DEFAULT 0;
  DECLARE v_respuesta LONGTEXT;
  DECLARE v_hoy DATE DEFAULT DATE(teskalf_hora_legal());
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_SP_FE_RANGOS_AUTORIDAD THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_SP_FE_RANGOS_AUTORIDAD;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_SP_FE_RANGOS_AUTORIDAD = FALSE;
    SET @k_SP_FE_RANGOS_AUTORIDAD = TRUE;
    SAVEPOINT k_SP_FE_RANGOS_AUTORIDAD;
  END;
  IF NOT (EXISTS (SELECT 1 FROM sys_usuarios WHERE id = v_invocador AND tipo = 'A')
          OR EXISTS (SELECT 1 FROM sys_permisos
                      WHERE empresa = p_empresa AND id = v_invocador AND op_tipo = 'op'
                        AND op_id_1 LIKE '5%')
          OR fn_cuenta_global(v_invocador)) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso de facturación electrónica en la empresa';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM empresas WHERE cod = p_empresa) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La empresa no existe';
  END IF;
  -- The answer read once, each row with whether it can be copied (c: its
  -- range and dates readable and begun) and used (s: in force today too).
  SELECT IFNULL(SUM(u.sirve), 0),
         IFNULL(JSON_ARRAYAGG(JSON_OBJECT('r', u.ResolutionNumber, 'f', u.ResolutionDate,
                                          'p', u.Prefix, 'd', u.FromNumber, 'h', u.ToNumber,
                                          'vd', u.ValidDateFrom, 'vh', u.ValidDateTo,
                                          'k', u.TechnicalKey, 'c', u.copia, 's', u.sirve)
                              ORDER BY u.id), '[]')
    INTO v_utiles, v_respuesta
    FROM (SELECT v.*, v.copia AND v.hasta >= v_hoy AS sirve
            FROM (SELECT a.id, a.ResolutionNumber, a.ResolutionDate, a.Prefix, a.FromNumber,
                         a.ToNumber, a.ValidDateFrom, a.ValidDateTo, a.TechnicalKey,
                         fn_fe_fecha_rango(a.ValidDateTo) AS hasta,
                         IFNULL(a.FromNumber <= a.ToNumber
                                  AND fn_fe_fecha_rango(a.ValidDateFrom) <= v_hoy
                                  AND fn_fe_fecha_rango(a.ValidDateTo) IS NOT NULL, FALSE) AS copia
                    FROM fe_autoridad_rangos a
                    JOIN empresas e ON e.cod = p_empresa AND a.nit = e.nit) v) u;
  IF v_utiles = 0 THEN
    LEAVE cuerpo;
  END IF;
  DELETE FROM fe_rangos
   WHERE empresa = p_empresa
     AND Prefix NOT IN (SELECT j.p FROM JSON_TABLE(v_respuesta, '$[*]'
                                                   COLUMNS (p VARCHAR(5) PATH '$.p',
                                                            s INT PATH '$.s')) j
                         GROUP BY j.p HAVING MAX(j.s) = 0);
  INSERT INTO fe_rangos (empresa, ResolutionNumber, ResolutionDate, Prefix, FromNumber, ToNumber,
                         ValidDateFrom, ValidDateTo, TechnicalKey)
  SELECT p_empresa, j.r, j.f, j.p, j.d, j.h, j.vd, j.vh, j.k
    FROM JSON_TABLE(v_respuesta, '$[*]'
                    COLUMNS (o FOR ORDINALITY, r VARCHAR(40) PATH '$.r', f VARCHAR(10) PATH '$.f',
                             p VARCHAR(5) PATH '$.p', d BIGINT UNSIGNED PATH '$.d',
                             h BIGINT UNSIGNED PATH '$.h', vd VARCHAR(10) PATH '$.vd',
                             vh VARCHAR(10) PATH '$.vh', k VARCHAR(256) PATH '$.k',
                             c INT PATH '$.c')) j
   WHERE j.c = 1
     AND j.p IN (SELECT x.p FROM JSON_TABLE(v_respuesta, '$[*]'
                                            COLUMNS (p VARCHAR(5) PATH '$.p', s INT PATH '$.s')) x
                  WHERE x.s = 1)
   ORDER BY j.o;
END;
