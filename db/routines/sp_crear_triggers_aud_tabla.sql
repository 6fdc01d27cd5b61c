-- The audit triggers of one table that needs no wording of its own (the
-- masters' and the vouchers' makers word theirs): one row of aud_log per row
-- added, changed or deleted, inside the writer's own statement. Its code is
-- the row's key (the values of its primary key's columns, or of its first
-- unique key's where the primary key is an invisible row id), its company the row's own (or its header's, for the
-- side rows of a year's documents, which also name that header in
-- tabla_padre and id_padre, and for a module's lines, teskalf_empresa_linea); a change names the columns it changed, never
-- their values (every session reads the log). An update that changes
-- nothing but the change stamps (or a user's count of wrong passwords and
-- its lock, which the login logs as "Bloqueo" and "Desbloqueo") writes no row. Who and where come from
-- SESSION_USER(); the row is written as the trigger's definer.
-- Run by sp_crear_triggers_aud_maestros and sp_crear_triggers_auditoria; an
-- existing trigger is left as it is.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_aud_tabla(IN p_tabla VARCHAR(64))
  SQL SECURITY INVOKER
cuerpo:
BEGIN
  DECLARE v_indice VARCHAR(64);
  DECLARE v_id_invisible BOOLEAN;
  DECLARE v_codigo TEXT DEFAULT '''''';
  DECLARE v_empresa TEXT DEFAULT '0';
  DECLARE v_padre VARCHAR(64) DEFAULT '';
  DECLARE v_id_padre TEXT DEFAULT '0';
  DECLARE v_tabla TEXT DEFAULT CONCAT('`', REPLACE(p_tabla, '`', '``'), '`');
  DECLARE v_j INT DEFAULT 0;
  DECLARE v_sql TEXT;
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                  WHERE table_schema = DATABASE() AND table_name = p_tabla
                    AND table_type = 'BASE TABLE') OR teskalfaudhechos(p_tabla) THEN
    LEAVE cuerpo;
  END IF;
  -- The primary key, unless it is an invisible row id: then the first unique key.
  -- (Two lookups by the table's name: information_schema joined on itself
  -- opens every table of the schema.)
  SELECT COUNT(*) > 0 INTO v_id_invisible FROM information_schema.columns
   WHERE table_schema = DATABASE() AND table_name = p_tabla AND column_key = 'PRI'
     AND extra LIKE '%INVISIBLE%';
  SELECT index_name INTO v_indice FROM information_schema.statistics
   WHERE table_schema = DATABASE() AND table_name = p_tabla AND non_unique = 0
   ORDER BY index_name = 'PRIMARY' AND NOT v_id_invisible DESC, index_name = 'PRIMARY', index_name
   LIMIT 1;
  IF v_indice IS NOT NULL THEN
    SET v_codigo = '';
    FOR c IN (SELECT column_name AS nombre FROM information_schema.statistics
               WHERE table_schema = DATABASE() AND table_name = p_tabla
                 AND index_name = v_indice
               ORDER BY seq_in_index) DO
      SET v_codigo = CONCAT(v_codigo, ', {fila}.`', REPLACE(c.nombre, '`', '``'), '`');
    END FOR;
    SET v_codigo = CONCAT('CONCAT_WS('' ''', v_codigo, ')');
  END IF;
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = DATABASE() AND table_name = p_tabla
                AND column_name = 'empresa') THEN
    SET v_empresa = 'IFNULL({fila}.empresa, 0)';
  ELSEIF p_tabla REGEXP '^movinv_[a-z]+_[0-9]{4}$' AND EXISTS (
           SELECT 1 FROM information_schema.columns
            WHERE table_schema = DATABASE() AND table_name = p_tabla AND column_name = 'cab_id') THEN
    SET v_padre = CONCAT('movinv_cab_', RIGHT(p_tabla, 4));
    SET v_id_padre = '{fila}.cab_id';
    SET v_empresa = CONCAT('IFNULL((SELECT c.empresa FROM ', v_padre,
                           ' c WHERE c.cab_id = {fila}.cab_id), 0)');
  ELSEIF p_tabla REGEXP '^movctb_[a-z]+_[0-9]{4}$' AND EXISTS (
           SELECT 1 FROM information_schema.columns
            WHERE table_schema = DATABASE() AND table_name = p_tabla AND column_name = 'mov_id') THEN
    SET v_padre = CONCAT('movctb_cab_', RIGHT(p_tabla, 4));
    SET v_id_padre = '{fila}.mov_id';
    SET v_empresa = CONCAT('IFNULL((SELECT c.empresa FROM ', v_padre,
                           ' c WHERE c.id = {fila}.mov_id), 0)');
  ELSEIF teskalf_empresa_linea(p_tabla) IS NOT NULL THEN
    SET v_empresa = CONCAT('IFNULL(', REPLACE(teskalf_empresa_linea(p_tabla), '{f}', '{fila}'), ', 0)');
  END IF;
  WHILE v_j < 3 DO
    SET v_j = v_j + 1;
    SET v_sql = REPLACE(CONCAT(
      'INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion, ',
      'tabla_padre, id_padre) VALUES (', v_empresa, ', teskalf_hora_legal(), ',
      'LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1), 80), ',
      'LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', -1), 255), ',
      QUOTE(ELT(v_j, 'Adición', 'Modificación', 'Eliminación')), ', ', QUOTE(p_tabla), ', ',
      'IFNULL(LEFT(', v_codigo, ', 60), ''''), ',
      IF(v_j = 2, 'LEFT(CONCAT(''(cambió: '', v_cambios, '')''), 500)', ''''''), ', ',
      QUOTE(v_padre), ', ', v_id_padre, ')'),
      '{fila}', IF(v_j = 3, 'OLD', 'NEW'));
    IF v_j = 2 THEN
      SET v_sql = CONCAT('DECLARE v_cambios TEXT; SET v_cambios = ',
                         teskalfaudcambios(p_tabla, IF(p_tabla = 'usuarios',
                           'modif_fecha,modif_usuario,clave_fallos,clave_bloqueo',
                           'modif_fecha,modif_usuario')),
                         '; IF v_cambios <> '''' THEN ', v_sql, '; END IF;');
    END IF;
    SET @sql = CONCAT('CREATE TRIGGER IF NOT EXISTS `', REPLACE(p_tabla, '`', '``'), '_aud_',
                      ELT(v_j, 'ai', 'au', 'ad'), '` AFTER ',
                      ELT(v_j, 'INSERT', 'UPDATE', 'DELETE'), ' ON ', v_tabla,
                      ' FOR EACH ROW ', IF(v_j = 2, CONCAT('BEGIN ', v_sql, ' END'), v_sql));
    PREPARE s FROM @sql;
    EXECUTE s;
    DEALLOCATE PREPARE s;
  END WHILE;
END;
