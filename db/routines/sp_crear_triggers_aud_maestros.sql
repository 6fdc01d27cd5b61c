-- The triggers that write the changes of the masters into the audit log
-- (aud_log): one row per record added, changed or deleted, inside the
-- writer's own statement, with its code and name. Third parties belong to no
-- company (empresa 0); a company's row is its own (empresa = cod). An
-- employee's row names the employee's third party only: the log is read by
-- every session, so it holds no salary. A credit's row names its debtor, its
-- value and its state (a change: before and after); a year's period locks, its
-- thirteen marks (the months and the closing, 1 locked) likewise; a travel
-- passenger's (no company) its id and names. An update that changes nothing but the change stamps or
-- a voucher type's counters (com_prox moves with every numbered save) writes
-- no row; any other names the columns it changed. Who and where come from
-- SESSION_USER(); the row is written as the trigger's definer.
-- Run by the audit log's migration; an existing trigger is left as it is.
CREATE OR REPLACE PROCEDURE sp_crear_triggers_aud_maestros()
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cuerpo TEXT DEFAULT
    'INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion, reg_id)
     VALUES ({empresa}, teskalf_hora_legal(), LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', 1), 80),
             LEFT(SUBSTRING_INDEX(SESSION_USER(), ''@'', -1), 255), ''{evento}'', ''{tabla}'',
             IFNULL(LEFT({codigo}, 60), ''''),
             IFNULL(LEFT(CONCAT(IFNULL({nombre}, ''''){cambios}), 500), ''''), {reg_id});';
  DECLARE v_i INT DEFAULT 0;
  DECLARE v_j INT;
  DECLARE v_tabla VARCHAR(64);
  DECLARE v_sql TEXT;
  WHILE v_i < 19 DO
    SET v_i = v_i + 1;
    SET v_tabla = ELT(v_i, 'mae_puc', 'mae_terceros', 'mae_productos', 'mae_sucursales',
                      'mae_centros', 'mae_proyectos', 'mae_bodegas', 'mae_zonas',
                      'mae_comprobantes', 'mae_iva', 'mae_ico', 'mae_prod_fam', 'mae_prod_gru',
                      'mae_prod_sub', 'empresas', 'nom_mae_empleados',
                      'cred_creditos_cab', 'movctb_bloqueo', 'av_mae_pasajeros');
    IF EXISTS (SELECT 1 FROM information_schema.tables
                WHERE table_schema = DATABASE() AND table_name = v_tabla)
       AND NOT teskalfaudhechos(v_tabla) THEN
      SET v_j = 0;
      WHILE v_j < 3 DO
        SET v_j = v_j + 1;
        SET v_sql = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
          v_cuerpo, '{empresa}', CASE v_tabla WHEN 'mae_terceros' THEN '0' WHEN 'av_mae_pasajeros' THEN '0'
                                    WHEN 'empresas' THEN '{fila}.cod'
                                    ELSE 'IFNULL({fila}.empresa, 0)' END),
          '{codigo}', CASE v_tabla WHEN 'mae_puc' THEN '{fila}.puc_cod'
                                   WHEN 'mae_terceros' THEN '{fila}.TER_NIT'
                                   WHEN 'mae_productos' THEN '{fila}.art_codigo'
                                   WHEN 'mae_comprobantes' THEN '{fila}.com_cod'
                                   WHEN 'nom_mae_empleados' THEN '{fila}.nit'
                                   WHEN 'cred_creditos_cab' THEN '{fila}.id1'
                                   WHEN 'movctb_bloqueo' THEN '{fila}.blq_ano'
                                   WHEN 'av_mae_pasajeros' THEN '{fila}.id'
                                   ELSE '{fila}.cod' END),
          '{nombre}', CASE v_tabla WHEN 'mae_puc' THEN 'CONCAT({fila}.puc_ano, '' '', {fila}.puc_nom)'
                                   WHEN 'mae_terceros' THEN '{fila}.TER_NOMBRE'
                                   WHEN 'mae_productos' THEN '{fila}.art_nombre'
                                   WHEN 'mae_comprobantes' THEN '{fila}.com_nom'
                                   WHEN 'empresas' THEN '{fila}.rsocial'
                                   WHEN 'av_mae_pasajeros' THEN 'CONCAT({fila}.pas_ap, '' '', {fila}.pas_no)'
                                   WHEN 'nom_mae_empleados' THEN 'NULL'
                                   WHEN 'cred_creditos_cab' THEN IF(v_j = 2,
                                     'CONCAT(''Deudor '', NEW.cred_deudor, '', valor '', OLD.cred_valor, '' → '', NEW.cred_valor, '', estado '', OLD.cred_estado, '' → '', NEW.cred_estado)',
                                     'CONCAT(''Deudor '', {fila}.cred_deudor, '', valor '', {fila}.cred_valor, '', estado '', {fila}.cred_estado)')
                                   WHEN 'movctb_bloqueo' THEN IF(v_j = 2,
                                     'CONCAT(''Año '', NEW.blq_ano, '', bloqueos ene-dic y cierre '', CONCAT(OLD.blq_ene, OLD.blq_feb, OLD.blq_mar, OLD.blq_abr, OLD.blq_may, OLD.blq_jun, OLD.blq_jul, OLD.blq_ago, OLD.blq_sep, OLD.blq_oct, OLD.blq_nov, OLD.blq_dic, OLD.blq_cie), '' → '', CONCAT(NEW.blq_ene, NEW.blq_feb, NEW.blq_mar, NEW.blq_abr, NEW.blq_may, NEW.blq_jun, NEW.blq_jul, NEW.blq_ago, NEW.blq_sep, NEW.blq_oct, NEW.blq_nov, NEW.blq_dic, NEW.blq_cie))',
                                     'CONCAT(''Año '', {fila}.blq_ano, '', bloqueos ene-dic y cierre '', CONCAT({fila}.blq_ene, {fila}.blq_feb, {fila}.blq_mar, {fila}.blq_abr, {fila}.blq_may, {fila}.blq_jun, {fila}.blq_jul, {fila}.blq_ago, {fila}.blq_sep, {fila}.blq_oct, {fila}.blq_nov, {fila}.blq_dic, {fila}.blq_cie))')
                                   ELSE '{fila}.nombre' END),
          '{reg_id}', CASE v_tabla WHEN 'mae_terceros' THEN 'IFNULL({fila}.TER_NIT, 0)'
                                   WHEN 'nom_mae_empleados' THEN '{fila}.nit'
                                   WHEN 'cred_creditos_cab' THEN '{fila}.id1' ELSE '0' END),
          '{tabla}', v_tabla),
          '{evento}', ELT(v_j, 'Adición', 'Modificación', 'Eliminación')),
          '{cambios}', IF(v_j = 2, ', '' (cambió: '', v_cambios, '')''', '')),
          '{fila}', IF(v_j = 3, 'OLD', 'NEW'));
        IF v_j = 2 THEN
          SET v_sql = CONCAT('DECLARE v_cambios TEXT; SET v_cambios = ',
                             teskalfaudcambios(v_tabla, IF(v_tabla = 'mae_comprobantes',
                                                           'modif_fecha,modif_usuario,com_prox,com_fe_envio',
                                                           'modif_fecha,modif_usuario')),
                             '; IF v_cambios <> '''' THEN ', v_sql, ' END IF;');
        END IF;
        SET @sql = CONCAT('CREATE TRIGGER IF NOT EXISTS ', v_tabla, '_aud_',
                          ELT(v_j, 'ai', 'au', 'ad'), ' AFTER ',
                          ELT(v_j, 'INSERT', 'UPDATE', 'DELETE'), ' ON ', v_tabla,
                          ' FOR EACH ROW ',
                          IF(v_j = 2, CONCAT('BEGIN ', v_sql, ' END'),
                             TRIM(TRAILING ';' FROM TRIM(v_sql))));
        PREPARE s FROM @sql;
        EXECUTE s;
        DEALLOCATE PREPARE s;
      END WHILE;
    END IF;
  END WHILE;
  -- The other tables that hold money, stock, people's data or rights, audited
  -- without a wording of their own (sp_crear_triggers_aud_tabla).
  FOR t IN (SELECT table_name AS tabla FROM information_schema.tables
             WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
               AND FIND_IN_SET(table_name, CONCAT_WS(',',
                 -- users and rights
                 'usuarios', 'usu_permisos', 'usu_alertas', 'fe_config',
                 -- third parties
                 'mae_terceros_rut', 'mae_terceros_suc', 'tervinculo', 'aaa_ter_integra', 'av_conex',
                 -- prices, taxes and their accounts
                 'mae_autoret_especial', 'mae_polprec', 'mae_productos_rp', 'mae_productos_trib',
                 'mae_tributos', 'mae_trib_cab', 'mae_trib_det', 'mae_trib_cta',
                 -- what products are made of
                 'mae_productos_mp', 'mae_productos_paq', 'mae_prod_grump',
                 -- the point of sale
                 'mae_cajapos', 'pos_bonos', 'movpos_base',
                 -- stock and documents kept outside the year's tables
                 'movinv_cab_fis', 'movinv_det_fis', 'movinv_kit', 'movinv_leg',
                 'movinv_rel_facturas', 'mae_instrumental', 'mae_instrumental_mov', 'taller_equipos',
                 'doc_muestras', 'doc_muestras_lin', 'mae_muestras', 'presup_cab',
                 -- budgets' lines and their changes
                 'presup_det', 'presup_mov',
                 -- the workshop's masters and work orders
                 'taller_grupos', 'taller_motivos', 'taller_partes_estado', 'taller_consecutivos',
                 'taller_movimiento', 'taller_lmovimiento', 'taller_lestpar', 'taller_lpartes',
                 -- payroll novelties, incapacities and vacations; the fixed items of
                 -- each employee, the concepts and their accounts, the settlements'
                 -- headers and the settled periods' locks
                 'nom_cab_nov', 'nom_det_nov', 'nom_det_incap', 'nom_det_vac',
                 'nom_fijos', 'nom_fijos_incap', 'nom_fijos_prima', 'nom_mae_conc', 'nom_mae_ctbcen',
                 'nom_liqempl_cab', 'nom_liq_bloqueo',
                 -- the settlements' lines, adjustments and contributions: people's pay
                 'nom_liqempl_det', 'nom_liqempl_detaj', 'nom_liqempl_appf',
                 -- a credit's instalments and guarantees
                 'cred_creditos_det', 'cred_creditos_gar',
                 -- production: what an order line consumes, posted into vouchers
                 'tmp_fab_monitor',
                 -- contracts
                 'mae_lumb_contratos', 'mae_lumb_contratos_lineas', 'mae_lumb_contratos_novedades',
                 -- a property's units, residents and what they keep there
                 'proph_mae_inm', 'proph_mae_coef', 'proph_mae_parq', 'proph_mae_vehiculos',
                 'proph_mae_mascotas', 'proph_mae_prove', 'proph_mae_dep', 'proph_mae_familia',
                 -- the refinancings of credits
                 'cred_creditos_cabr', 'cred_creditos_detr',
                 -- the shareholders' policies and their shares
                 'cred_pol_cab', 'cred_pol_det',
                 -- the service station's clients (and the third parties they were
                 -- carried to), sales, payment forms and settings
                 'eds_clients', 'eds_sales_cab', 'eds_sales_det', 'eds_sales_pagos',
                 'eds_cuentas_fpago', 'eds_config', 'eds_products', 'eds_clients_terceros')) > 0)
  DO
    CALL sp_crear_triggers_aud_tabla(t.tabla);
  END FOR;
  -- The rows a cascading key removes are logged by their parent's delete.
  -- (Only parents of an audited child, and not made yet: the reading of the
  -- keys' columns is slow, and this runs with every module's migration.) The
  -- schema's triggers are read by its name in a join, once: a subquery by
  -- key read them all, each table's parsed, again for every key.
  FOR p IN (SELECT DISTINCT r.referenced_table_name AS padre
              FROM information_schema.referential_constraints r
              JOIN (SELECT g.trigger_name FROM information_schema.triggers g
                     WHERE g.event_object_schema = DATABASE()) h
                ON h.trigger_name = CONCAT(r.table_name, '_aud_ad')
              LEFT JOIN (SELECT g.trigger_name FROM information_schema.triggers g
                          WHERE g.event_object_schema = DATABASE()) b
                ON b.trigger_name = CONCAT(r.referenced_table_name, '_aud_bd')
             WHERE r.constraint_schema = DATABASE() AND r.delete_rule = 'CASCADE'
               AND b.trigger_name IS NULL)
  DO
    CALL sp_crear_trigger_aud_cascada(p.padre);
  END FOR;
END;
