-- The rows a delete takes away by a cascading foreign key fire no trigger of
-- their own: the parent's delete logs them. sp_crear_trigger_aud_cascada(padre)
-- makes the BEFORE DELETE trigger `<padre>_aud_bd` that writes, before the
-- cascade runs, one "Eliminación" row of aud_log per audited row it will
-- remove (a child of a cascading key, and a child of that child): its table,
-- its key, "Borrado con <padre> <id>", and the parent in tabla_padre and
-- id_padre; its company is the row's own, or the parent's. Nothing when no
-- audited table hangs from `padre` by a cascade; an existing trigger is left
-- as it is. Run by the audit's migrations.
CREATE OR REPLACE PROCEDURE sp_crear_trigger_aud_cascada(IN p_padre VARCHAR(64))
  SQL SECURITY INVOKER
BEGIN
  -- (Each view of the keys by its schema given as a constant: joined by a
  -- schema alone, the server opens every table of every database for them.)
  DECLARE v_cuerpo TEXT DEFAULT '';
  DECLARE v_empresa_padre TEXT DEFAULT IF(EXISTS (
    SELECT 1 FROM information_schema.columns
     WHERE table_schema = DATABASE() AND table_name = p_padre AND column_name = 'empresa'),
    'IFNULL(OLD.empresa, 0)', '0');
  FOR h IN (SELECT k.table_name AS hijo, k.column_name AS fk, k.referenced_column_name AS ref,
                   NULL AS nieto, NULL AS fk2, NULL AS ref2
              FROM information_schema.referential_constraints r
              JOIN information_schema.key_column_usage k
                ON k.constraint_schema = r.constraint_schema AND k.constraint_name = r.constraint_name
               AND k.table_name = r.table_name
             WHERE r.constraint_schema = DATABASE() AND k.table_schema = DATABASE()
               AND r.referenced_table_name = p_padre AND r.delete_rule = 'CASCADE'
            UNION ALL
            SELECT k.table_name, k.column_name, k.referenced_column_name, k2.table_name,
                   k2.column_name, k2.referenced_column_name
              FROM information_schema.referential_constraints r
              JOIN information_schema.key_column_usage k
                ON k.constraint_schema = r.constraint_schema AND k.constraint_name = r.constraint_name
               AND k.table_name = r.table_name
              JOIN information_schema.referential_constraints r2
                ON r2.constraint_schema = r.constraint_schema AND r2.referenced_table_name = r.table_name
               AND r2.delete_rule = 'CASCADE'
              JOIN information_schema.key_column_usage k2
                ON k2.constraint_schema = r2.constraint_schema
               AND k2.constraint_name = r2.constraint_name AND k2.table_name = r2.table_name
             WHERE r.constraint_schema = DATABASE() AND k.table_schema = DATABASE()
               AND r2.constraint_schema = DATABASE() AND k2.table_schema = DATABASE()
               AND r.referenced_table_name = p_padre AND r.delete_rule = 'CASCADE') DO
    BEGIN
      DECLARE v_tabla VARCHAR(64) DEFAULT IFNULL(h.nieto, h.hijo);
      DECLARE v_clave TEXT DEFAULT '';
      IF EXISTS (SELECT 1 FROM information_schema.triggers
                  WHERE event_object_schema = DATABASE() AND event_object_table = v_tabla
                    AND trigger_name = CONCAT(v_tabla, '_aud_ad')) THEN
        FOR c IN (SELECT column_name AS nombre FROM information_schema.statistics
                   WHERE table_schema = DATABASE() AND table_name = v_tabla
                     AND index_name = 'PRIMARY' ORDER BY seq_in_index) DO
          SET v_clave = CONCAT(v_clave, ', x.`', c.nombre, '`');
        END FOR;
        SET v_cuerpo = CONCAT(v_cuerpo,
          'INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion, ',
          'tabla_padre, id_padre) SELECT ',
          IF(EXISTS (SELECT 1 FROM information_schema.columns
                      WHERE table_schema = DATABASE() AND table_name = v_tabla
                        AND column_name = 'empresa'), 'IFNULL(x.empresa, 0)', v_empresa_padre),
          ', teskalf_hora_legal(), LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1), 80), ',
          'LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', -1), 255), ''Eliminación'', ',
          QUOTE(v_tabla), ', IFNULL(LEFT(CONCAT_WS('' ''', IF(v_clave = '', ', ''''', v_clave),
          '), 60), ''''), CONCAT(''Borrado con '', ', QUOTE(p_padre), ', '' '', OLD.`', h.ref, '`), ',
          QUOTE(p_padre), ', OLD.`', h.ref, '` FROM `', v_tabla, '` x ',
          IF(h.nieto IS NULL, CONCAT('WHERE x.`', h.fk, '` = OLD.`', h.ref, '`; '),
             CONCAT('JOIN `', h.hijo, '` p ON x.`', h.fk2, '` = p.`', h.ref2, '` WHERE p.`', h.fk,
                    '` = OLD.`', h.ref, '`; ')));
      END IF;
    END;
  END FOR;
  IF v_cuerpo <> '' THEN
    EXECUTE IMMEDIATE CONCAT('CREATE TRIGGER IF NOT EXISTS `', p_padre, '_aud_bd` BEFORE DELETE ON `',
                             p_padre, '` FOR EACH ROW BEGIN ', v_cuerpo, 'END');
  END IF;
END;
