-- The triggers that write a year's vouchers into the audit log (aud_log): on
-- the headers and lines of accounting (movctb_cab_YYYY, movctb_det_YYYY) and
-- inventory and sales movements (movinv_cab_YYYY, movinv_det_YYYY), one row
-- per row added, changed or deleted, inside the writer's own statement, so a
-- save rolled back leaves none. Who and where come from SESSION_USER() (the
-- session's own account and its host); the row is written as the trigger's
-- definer, since sessions may only read the log. A line's row names its header
-- (tabla_padre, id_padre) and its company, and keeps its money values before
-- and after; the voucher's type and number are read from the header's rows
-- when listed (each read of the header here costs every line of a save). An
-- update that changes nothing but the change stamps writes no row. Where a
-- year keeps its monthly totals, an accounting line's row is written by the
-- line's one trigger of each event that also moves the totals, from a single
-- read of the header (sp_crear_trigger_linea_ctb); it takes the log's name and
-- the totals' own line trigger is dropped. A header's delete refuses first a
-- company the session's user lacks (teskalf_control_empresa).
-- Made by sp_crear_tablas_anio; an existing trigger is left as it is; nothing
-- is made before aud_log exists (its migration makes them for the years
-- already there).
CREATE OR REPLACE PROCEDURE sp_crear_triggers_auditoria(IN p_anio INT)
  SQL SECURITY INVOKER
cuerpo:
BEGIN
  DECLARE v_quien TEXT DEFAULT
    'teskalf_hora_legal(), LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1), 80),
     LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', -1), 255)';
  DECLARE v_cab_ctb TEXT DEFAULT
    'INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion,
                          origen, reg_id, tipo, numero)
     VALUES (IFNULL({fila}.empresa, 0), {quien}, ''{evento}'', ''movctb_cab_{anio}'',
             IFNULL(LEFT(CONCAT({fila}.mov_tipo, '' '', {fila}.mov_num), 60), ''''),
             IFNULL(LEFT(CONCAT(''Fecha '', DATE_FORMAT({fila}.mov_fec, ''%Y/%m/%d''), '', '',
                                {fila}.mov_estado,
                                IF({fila}.mov_concepto <> '''', CONCAT('', '', {fila}.mov_concepto),
                                   ''''){cambios}), 500), ''''),
             IFNULL({fila}.mov_origen, ''''), {fila}.id, IFNULL({fila}.mov_tipo, ''''),
             IFNULL({fila}.mov_num, ''''));';
  DECLARE v_det_ctb TEXT DEFAULT
    'INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion,
                          reg_id, tabla_padre, id_padre,
                          debito_ant, debito_nue, credito_ant, credito_nue)
     VALUES (IFNULL({empresa}, 0), {quien}, ''{evento}'', ''movctb_det_{anio}'', IFNULL({fila}.lmov_cta, ''''),
             IFNULL(LEFT(CONCAT(CONCAT_WS('', '',
                                          IF({fila}.lmov_ter <> 0,
                                             CONCAT(''Tercero '', {fila}.lmov_ter), NULL),
                                          NULLIF({fila}.lmov_concepto, '''')){cambios}), 500),
                    ''''),
             {fila}.lmov_id, ''movctb_cab_{anio}'', {fila}.mov_id, {valores});';
  DECLARE v_cab_inv TEXT DEFAULT
    'INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion,
                          origen, reg_id, tipo, numero)
     VALUES (IFNULL({fila}.empresa, 0), {quien}, ''{evento}'', ''movinv_cab_{anio}'',
             IFNULL(LEFT(CONCAT({fila}.cab_tip, '' '', {fila}.cab_num), 60), ''''),
             IFNULL(LEFT(CONCAT(''Fecha '', IFNULL(DATE_FORMAT({fila}.cab_fec, ''%Y/%m/%d''), ''''),
                                '', '', IFNULL({fila}.cab_estado, ''''),
                                IF(IFNULL({fila}.cab_nit, 0) <> 0,
                                   CONCAT('', tercero '', {fila}.cab_nit), ''''){cambios}), 500),
                    ''''),
             ''inv'', {fila}.cab_id, IFNULL({fila}.cab_tip, ''''), IFNULL({fila}.cab_num, ''''));';
  DECLARE v_det_inv TEXT DEFAULT
    'INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion,
                          origen, reg_id, tabla_padre, id_padre,
                          cantidad_ant, cantidad_nue, total_ant, total_nue)
     VALUES (IFNULL((SELECT c.empresa FROM movinv_cab_{anio} c WHERE c.cab_id = {fila}.cab_id), 0),
             {quien}, ''{evento}'', ''movinv_det_{anio}'', IFNULL({fila}.det_cod, ''''),
             IFNULL(LEFT(CONCAT(CONCAT_WS('', '', CONCAT(''Bodega '', {fila}.det_bod),
                                          NULLIF({fila}.det_comenta, '''')){cambios}), 500), ''''),
             ''inv'', {fila}.det_id, ''movinv_cab_{anio}'', {fila}.cab_id, {valores});';
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_j INT;
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_valor1 VARCHAR(20);
  DECLARE v_valor2 VARCHAR(20);
  DECLARE v_sql TEXT;
  DECLARE v_cambios TEXT;
  DECLARE v_totales BOOL;
  IF p_anio < 1900 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                  WHERE table_schema = DATABASE() AND table_name = 'aud_log') THEN
    LEAVE cuerpo;
  END IF;
  -- A year that keeps its monthly totals (its headers' triggers do): an
  -- accounting line's log row is written by the line's trigger of each event
  -- that moves the totals too, from one read of the header, under the log's
  -- name.
  SET v_totales = EXISTS (SELECT 1 FROM information_schema.triggers
                           WHERE event_object_schema = DATABASE()
                             AND event_object_table = CONCAT('movctb_cab_', p_anio)
                             AND action_statement LIKE '%movctb\_totmes\_%');
  WHILE v_i < 4 DO
    SET v_i = v_i + 1;
    SET v_tabla = CONCAT(ELT(v_i, 'movctb_cab_', 'movctb_det_', 'movinv_cab_', 'movinv_det_'),
                         p_anio);
    -- The two money values a line keeps, before and after.
    SET v_valor1 = ELT(v_i, '', 'lmov_debito', '', 'det_cantidad');
    SET v_valor2 = ELT(v_i, '', 'lmov_credito', '', 'det_total');
    IF EXISTS (SELECT 1 FROM information_schema.tables
                WHERE table_schema = DATABASE() AND table_name = v_tabla)
       AND NOT teskalfaudhechos(v_tabla) THEN
      SET v_j = 0;
      eventos: WHILE v_j < 3 DO
        SET v_j = v_j + 1;
        SET v_sql = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
          ELT(v_i, v_cab_ctb, v_det_ctb, v_cab_inv, v_det_inv), '{quien}', v_quien),
          '{empresa}', IF(v_totales, 'v_empresa',
                          CONCAT('(SELECT c.empresa FROM movctb_cab_', p_anio,
                                 ' c WHERE c.id = {fila}.mov_id)'))),
          '{anio}', p_anio),
          '{evento}', ELT(v_j, 'Adición', 'Modificación', 'Eliminación')),
          '{fila}', IF(v_j = 3, 'OLD', 'NEW')),
          '{cambios}', IF(v_j = 2, ', '' (cambió: '', v_cambios, '')''', '')),
          '{valores}', CONCAT(IF(v_j = 1, 'NULL', CONCAT('OLD.', v_valor1)), ', ',
                              IF(v_j = 3, 'NULL', CONCAT('NEW.', v_valor1)), ', ',
                              IF(v_j = 1, 'NULL', CONCAT('OLD.', v_valor2)), ', ',
                              IF(v_j = 3, 'NULL', CONCAT('NEW.', v_valor2))));
        IF v_j = 2 THEN
          SET v_cambios = teskalfaudcambios(v_tabla, IF(v_i = 1,
                                                        'modif_fecha,modif_usuario,mov_sync',
                                                        'modif_fecha,modif_usuario'));
        END IF;
        IF v_i = 2 AND v_totales THEN
          -- The totals' own trigger goes once this one keeps the totals (not
          -- when an older trigger of the log's name was left as it is).
          CALL sp_crear_trigger_linea_ctb(p_anio, v_j, CONCAT(v_tabla, '_aud_',
                                                             ELT(v_j, 'ai', 'au', 'ad')),
                                          IF(v_j = 2, v_cambios, NULL), v_sql);
          IF EXISTS (SELECT 1 FROM information_schema.triggers
                      WHERE event_object_schema = DATABASE() AND event_object_table = v_tabla
                        AND trigger_name = CONCAT(v_tabla, '_aud_', ELT(v_j, 'ai', 'au', 'ad'))
                        AND action_statement LIKE '%movctb\_totmes\_%') THEN
            EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS ', v_tabla, '_totmes_',
                                     ELT(v_j, 'ai', 'au', 'ad'));
          END IF;
          ITERATE eventos;
        END IF;
        IF v_j = 2 THEN
          SET v_sql = CONCAT('DECLARE v_cambios TEXT; SET v_cambios = ', v_cambios,
                             '; IF v_cambios <> '''' THEN ', v_sql, ' END IF;');
        END IF;
        SET @sql = CONCAT('CREATE TRIGGER IF NOT EXISTS ', v_tabla, '_aud_',
                          ELT(v_j, 'ai', 'au', 'ad'), ' AFTER ',
                          ELT(v_j, 'INSERT', 'UPDATE', 'DELETE'), ' ON ', v_tabla,
                          ' FOR EACH ROW ',
                          IF(v_j = 2, CONCAT('BEGIN ', v_sql, ' END'),
                             IF(v_j = 3 AND v_i IN (1, 3),
                                CONCAT('BEGIN ', teskalf_control_empresa(3), ' ', v_sql, ' END'),
                                TRIM(TRAILING ';' FROM TRIM(v_sql)))));
        PREPARE s FROM @sql;
        EXECUTE s;
        DEALLOCATE PREPARE s;
      END WHILE;
    END IF;
  END WHILE;
  -- The year's other tables (the rows the documents keep beside their lines:
  -- taxes, payments, lots, serials, a voucher line's document, base and
  -- cheque...), each row naming its header; the monthly totals and the stock
  -- by month are written by their own triggers only.
  FOR t IN (SELECT table_name AS tabla FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND table_name REGEXP CONCAT('^mov(ctb|inv)_[a-z]+_', p_anio, '$')
               AND table_name NOT REGEXP '^mov(ctb|inv)_(cab|det|totmes|totdia|salmes)_') DO
    CALL sp_crear_triggers_aud_tabla(t.tabla);
  END FOR;
END;
