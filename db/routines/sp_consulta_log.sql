-- The audit query (aud_log), by company and start date, in six modes:
--   'cu', 'cm', 'ct': the users, masters and voucher types with rows since the
--     date (one column, in order);
--   'lm': the rows of the masters: table, user, IP, date, event, code, name;
--   'lv': the rows of the vouchers' headers: table, user, IP, date, event,
--     type and number, description, origin, header id; a voucher whose lines
--     a user changed without a row of its header by that user since the date
--     gets one row for those changes (its table and id are the header's, its
--     type and number those of the header's last row, blank when the header
--     has none: a voucher older than the log);
--   'ld': the rows of the lines of one header (table and id as 'lv' gives
--     them): table, user, IP, date, event, and the line's description with its
--     money values before and after.
-- The texts come at a fixed width, padded with blanks, and in lower case; an
-- empty user, master, type or number does not filter; a number matches the
-- numbers it starts. Third parties (company 0) count for every company. The
-- date is written year/month/day ("2030/05/10").
CREATE OR REPLACE PROCEDURE sp_consulta_log(IN p_empresa BIGINT, IN p_fecha VARCHAR(20),
                                            IN p_usuario VARCHAR(80), IN p_seleccion VARCHAR(80),
                                            IN p_numero VARCHAR(80), IN p_modo VARCHAR(10),
                                            IN p_tabla VARCHAR(80), IN p_id BIGINT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATETIME DEFAULT teskalf_fecha(TRIM(p_fecha), '%Y/%m/%d');
  DECLARE v_usuario VARCHAR(80) DEFAULT IFNULL(TRIM(p_usuario), '');
  DECLARE v_seleccion VARCHAR(80) DEFAULT IFNULL(TRIM(p_seleccion), '');
  DECLARE v_numero VARCHAR(80) DEFAULT IFNULL(TRIM(p_numero), '');
  DECLARE v_modo VARCHAR(10) DEFAULT LOWER(TRIM(p_modo));
  DECLARE v_tabla VARCHAR(80) DEFAULT IFNULL(TRIM(p_tabla), '');
  IF v_modo IS NULL OR v_modo NOT IN ('cu', 'cm', 'ct', 'lm', 'lv', 'ld') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Modo de consulta de auditoría desconocido';
  END IF;
  -- A day the calendar does not have (2030/02/30) is refused too.
  IF v_desde IS NULL OR DATE_FORMAT(v_desde, '%Y/%m/%d') <> TRIM(p_fecha) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha inicial de auditoría inválida';
  END IF;
  CASE v_modo
    WHEN 'cu' THEN
      SELECT DISTINCT usuario FROM aud_log
       WHERE empresa IN (p_empresa, 0) AND fecha >= v_desde ORDER BY usuario;
    WHEN 'cm' THEN
      SELECT DISTINCT tabla FROM aud_log
       WHERE empresa IN (p_empresa, 0) AND fecha >= v_desde AND tabla LIKE 'mae\_%'
       ORDER BY tabla;
    WHEN 'ct' THEN
      SELECT DISTINCT tipo FROM aud_log
       WHERE empresa = p_empresa AND fecha >= v_desde AND tabla NOT LIKE 'mae\_%' AND tipo <> ''
       ORDER BY tipo;
    WHEN 'lm' THEN
      SELECT tabla, usuario, ip, DATE_FORMAT(fecha, '%Y/%m/%d %H:%i:%s') AS fecha, evento, codigo,
             descripcion
        FROM aud_log
       WHERE empresa IN (p_empresa, 0) AND fecha >= v_desde AND tabla LIKE 'mae\_%'
         AND (v_usuario = '' OR usuario = v_usuario) AND (v_seleccion = '' OR tabla = v_seleccion)
       ORDER BY aud_log.fecha, id;
    WHEN 'lv' THEN
      SELECT tabla, usuario, ip, DATE_FORMAT(fecha, '%Y/%m/%d %H:%i:%s') AS fecha, evento,
             CONCAT(tipo, ' ', numero) AS codigo, descripcion, origen, reg_id
        FROM (SELECT id, fecha, tabla, usuario, ip, evento, tipo, numero, descripcion, origen,
                     reg_id
                FROM aud_log
               WHERE empresa = p_empresa AND fecha >= v_desde AND tabla_padre = ''
                 AND tabla NOT LIKE 'mae\_%'
                 AND (v_usuario = '' OR usuario = v_usuario)
                 AND (v_seleccion = '' OR tipo = v_seleccion)
                 AND (v_numero = '' OR LEFT(numero, CHAR_LENGTH(v_numero)) = v_numero)
              UNION ALL
              SELECT MAX(id), MAX(fecha), tabla_padre, usuario, ip, 'Modificación', tipo, numero,
                     CONCAT('Cambios en ', COUNT(*), ' línea(s)'), origen, id_padre
                FROM (SELECT l.id, l.fecha, l.tabla_padre, l.id_padre, l.usuario, l.ip,
                             IFNULL(h.tipo, '') AS tipo, IFNULL(h.numero, '') AS numero,
                             IFNULL(h.origen, '') AS origen
                        FROM aud_log l
                        LEFT JOIN aud_log h
                          ON h.id = (SELECT MAX(u.id) FROM aud_log u
                                      WHERE u.empresa = l.empresa AND u.tabla = l.tabla_padre
                                        AND u.reg_id = l.id_padre)
                       WHERE l.empresa = p_empresa AND l.fecha >= v_desde AND l.tabla_padre <> ''
                         AND (v_usuario = '' OR l.usuario = v_usuario)
                         AND NOT EXISTS (SELECT 1 FROM aud_log c
                                          WHERE c.empresa = l.empresa AND c.tabla = l.tabla_padre
                                            AND c.reg_id = l.id_padre AND c.fecha >= v_desde
                                            AND c.usuario = l.usuario)) s
               WHERE (v_seleccion = '' OR tipo = v_seleccion)
                 AND (v_numero = '' OR LEFT(numero, CHAR_LENGTH(v_numero)) = v_numero)
               GROUP BY tabla_padre, id_padre, usuario, ip, tipo, numero, origen) x
       ORDER BY x.fecha, x.id;
    ELSE
      SELECT tabla, usuario, ip, DATE_FORMAT(fecha, '%Y/%m/%d %H:%i:%s') AS fecha, evento,
             CONCAT_WS(' | ', CONCAT(codigo, IF(descripcion <> '', CONCAT(' - ', descripcion), '')),
                       IF(COALESCE(debito_ant, debito_nue) IS NULL, NULL,
                          CONCAT('Débito ', CONCAT_WS(' → ', debito_ant, debito_nue))),
                       IF(COALESCE(credito_ant, credito_nue) IS NULL, NULL,
                          CONCAT('Crédito ', CONCAT_WS(' → ', credito_ant, credito_nue))),
                       IF(COALESCE(cantidad_ant, cantidad_nue) IS NULL, NULL,
                          CONCAT('Cantidad ', CONCAT_WS(' → ', cantidad_ant, cantidad_nue))),
                       IF(COALESCE(total_ant, total_nue) IS NULL, NULL,
                          CONCAT('Total ', CONCAT_WS(' → ', total_ant, total_nue))))
               AS descripcion
        FROM aud_log
       WHERE tabla_padre = v_tabla AND id_padre = p_id AND empresa IN (p_empresa, 0)
         AND fecha >= v_desde
       ORDER BY aud_log.fecha, id;
  END CASE;
END;
