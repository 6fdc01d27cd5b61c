-- What the session accounts of this database may do: SP_DERECHOS_SESION(),
-- SP_DERECHOS_CUENTA(usuario).
--
-- A session account is an account 'id'@'%' without server-wide privileges that
-- holds SHOW VIEW on this database and nothing else there (SP_MANTENER_USUARIO
-- "N" and SP_CREAR_ADMINISTRADOR give it; it marks the account as this
-- database's). This procedure brings each one to exactly these rights, taking
-- away what it holds beyond them:
--
--   table                                     kind 'U'                     kind 'A'
--   usuarios                                  SELECT but clave             the same
--   fe_autoridad_software                     SELECT but sw_pin            the same
--   usu_permisos, usu_alertas, ref_opciones,
--   ref_alertas, sys_migraciones, mae_ver,
--   sys_banco_imagenes (the bank's name),
--   parches, aud_log, fe_autoridad_rangos,
--   fe_autoridad_recibidos, ref_monedas,
--   fe_rangos (SP_FE_RANGOS_AUTORIDAD),
--   sys_bloqueos, the payroll's rates (ref_nom_*) SELECT                   the same
--   empresas                                  SELECT but clave             SELECT, INSERT, UPDATE, DELETE
--   mae_comprobantes                          SELECT, UPDATE but com_prox, SELECT, INSERT, UPDATE, DELETE
--                                             the key (empresa, com_cod)
--                                             and the invoicing prefix
--                                             and range (com_fac_pref,
--                                             com_fac_ini, com_fac_fin:
--                                             SP_GRABAR_RANGO_FACTURA)
--                                             and the class (com_cot,
--                                             com_pedc, com_rem, com_fac,
--                                             com_not:
--                                             SP_GRABAR_CLASE_COMPROBANTE)
--   sys_numeracion, sys_contadores (counters) nothing                      nothing
--   sys_claves_proceso (the tools' passwords) nothing                      nothing
--   sys_ingreso_secreto (the login's secret)  nothing                      nothing
--   sys_ingreso_fallos (unknown ids' wrong
--   passwords)                                nothing                      nothing
--   sys_conex_sellos (where each sealed
--   outside password may go)                  nothing                      nothing
--   sys_permisos, sys_usuarios (the rights'
--   copies the writing statements read)       nothing                      nothing
--   sys_periodos (the period locks' copy
--   the saves read)                           nothing                      nothing
--   movctb_bloqueo (SP_GRABAR_BLOQUEO)        SELECT                       the same
--   the voucher books (movctb_*: written by
--   the voucher kernel's routines)            SELECT                       the same
--   fe_config                                 SELECT but the passwords     SELECT, INSERT, UPDATE, DELETE
--                                             and the software PIN
--   the monthly totals (movctb_totmes_*, by day movctb_totdia_*,
--   movinv_salmes_*)                          SELECT                       the same
--   the document books (movinv_* of every    SELECT                       the same
--   year, movinv_rel_facturas, movinv_leg,
--   movinv_cab_fe*: the kernel's routines)
--   pos_bonos (redeemed vouchers)             with the point of sale's     the same
--                                             right: SELECT, INSERT
--   Teskal_eventos (the events' comments)     SELECT, INSERT               the same
--   sys_grabaciones (the save tokens:         INSERT                       the same
--   sp_grabacion_consultar,
--   sp_grabaciones_quitar)
--   mae_cajapos (the registers)               with it: SELECT              SELECT, INSERT, UPDATE, DELETE
--   a module's tables (nom_*: payroll,        with the module's right:     SELECT, INSERT, UPDATE, DELETE
--   cred_*: credits, presup_*: budgets,       SELECT, INSERT, UPDATE,
--   taller_*: the workshop, but its           DELETE; without it, nothing
--   equipment, which purchases write;         (payroll, workshop, service
--   eds_*: the service stations; the          stations, production, point
--   production monitor's and the batch        of sale) or SELECT (credits,
--   plant's; proph_*: property; the point     budgets, property)
--   of sale's mae_cajapos, movpos_base,
--   pos_bonos: teskalf_modulo_tabla)
--   any other table or view                   SELECT, INSERT, UPDATE, DELETE
--   the image bank's database (sys_banco_
--   imagenes names it): bco_img,
--   bco_rel_catimg                            SELECT, INSERT               the same
--   bco_cat                                   SELECT                       the same
--
-- and EXECUTE on the routines of kEjecutables below, the ones the program calls
-- on a session's connection (and those such a routine calls as its invoker).
--
-- The monthly totals are written by the triggers of the vouchers' and the
-- movements' tables, as their definer, and by sp_rehacer_totmes and
-- sp_rehacer_salmes, run by the installation. A module's
-- right is a row "op" of usu_permisos whose option is the module's menu or
-- one under it, in any company (the grants do not tell companies of one
-- database apart; the company triggers keep a user to its companies' rows,
-- sp_crear_triggers_empresa); the administrators hold every module. SP_GRABAR_PERMISOS_USUARIO
-- runs SP_DERECHOS_CUENTA for the user it changed, "Pasar Usuarios BD"
-- (SP_CREA_USUARIOS) for every user.
--
-- The kind is read from usuarios, which sessions can neither write nor hide:
-- they have no CREATE TEMPORARY TABLES, so no table of theirs can take its
-- name. No DDL, no temporary tables (the routines that need them make them as
-- their definer), no account management, no routine that changes structure
-- (sp_crear_tablas_anio, sp_alterar_tablas_anio, the trigger makers, these two).
-- Rows of usuarios and usu_permisos change only through the definer procedures
-- that check who asks; a voucher type's number is taken through
-- SP_NUMERO_COMPROBANTE and moves on only with the header that carries it; a
-- company's remote password is read through SP_CLAVE_EMPRESA, a company's
-- signing certificate through SP_FE_CERTIFICADO.
--
-- The grants go to each account on this database's objects rather than to a
-- role: an account has one default role, and one account ("admin" above all)
-- may work in several databases of a server.
--
-- SP_DERECHOS_CUENTA(usuario) brings one account to them (nothing when it is
-- not a session account of this database): the account procedures run it for
-- the account they made or changed, so making an account does not go over
-- every other one. SP_DERECHOS_SESION() runs it for each account: the migrator
-- after every migration, sp_crear_tablas_anio after making tables. Sessions can
-- run neither.
CREATE OR REPLACE PROCEDURE SP_DERECHOS_CUENTA(IN p_usuario VARCHAR(100))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE kEjecutables TEXT DEFAULT CONCAT_WS(',',
    -- accounts and rights (each checks its caller)
    'sp_cambiar_clave', 'sp_clave_usuario', 'sp_crear_administrador', 'sp_grabar_usuario',
    'sp_grabar_permiso', 'sp_mantener_usuario', 'sp_numero_comprobante', 'sp_clave_empresa',
    'sp_grabar_permisos_usuario', 'sp_crea_usuarios', 'sp_desbloquear_usuario',
    'sp_grabar_bloqueo', 'sp_siguiente_contador', 'sp_grabar_rango_factura',
    'sp_grabar_clase_comprobante',
    -- the next year's tables of the year-end closings (each checks its caller)
    'sp_crea_tablas_ctb', 'sp_crea_tablas_inv',
    'sp_ingreso_correcto', 'sp_fe_certificado', 'fn_autoridad_resumen',
    -- the session
    'sp_keepalive', 'sp_keepalive_pos', 'sp_consulta_alertas',
    -- the point of sale
    'sp_graba_pos',
    -- the voucher kernel's save, void and delete (each checks its caller)
    'sp_kernel_grabar_comprobante', 'sp_kernel_anular_comprobante',
    'sp_kernel_borrar_comprobante',
    -- the workshop's work-order numbers
    'sp_numero_taller',
    -- a cluster node's table copies with unreadable triggers (checks its caller)
    'sp_reabrir_tabla',
    -- the cluster-wide locks (the register, the re-costing run)
    'sp_tomar_bloqueo', 'sp_soltar_bloqueo',
    -- the session's own save tokens, outside a transaction
    'sp_grabacion_consultar', 'sp_grabaciones_quitar',
    -- masters, ledger, stock, sales, treasury
    'sp_copia_maestros', 'sp_cuentas_art', 'sp_datos_art', 'sp_consulta_compras',
    'sp_consulta_invsaldo', 'sp_proceso_precios', 'sp_proceso_preciosxls', 'sp_inv_barlote',
    'sp_trasladokit', 'sp_total_rem', 'sp_av_totremision', 'sp_reporte_kardex',
    'sp_consulta_rangopv', 'sp_consulta_resolfac', 'sp_consulta_saldocupo',
    'sp_consulta_tmpabierto', 'sp_lista_regmov', 'sp_lista_xconsignar', 'sp_causacion_tes',
    'sp_saldos_cuentas',
    'sp_seekform_productos2023', 'sp_seekform_saldos', 'sp_consulta_terdoc', 'sp_datos_cree',
    'sp_movinstrumental', 'sp_graba_inm1', 'sp_graba_inm_bloque', 'sp_reporte_vterceros',
    'sp_saldos_documentos', 'sp_buscadocx', 'sp_consulta_saldoctb',
    'sp_consulta_ctb', 'sp_consulta_auxctb', 'sp_consulta_saldoc', 'sp_consulta_auxdoc',
    'sp_totales_invdef', 'sp_totales_tmplinea', 'sp_totales_tmpven',
    'sp_totales_grupos_captura', 'teskalfdescneto',
    'sp_fe_cufe', 'sp_fe_genxml', 'sp_fe_genxmlnc', 'sp_fe_genxmlnd', 'sp_fe_genxml_ubl',
    'sp_fe_genxml_contenedor', 'sp_fe_genxmlds',
    -- whether the authority accepted a record (the builders above ask it)
    'fn_fe_aceptado',
    -- the electronic record's one writer and its changes of state (check their caller)
    'sp_fe_registro', 'sp_fe_xml', 'sp_fe_estado', 'sp_fe_estado_evento', 'sp_fe_evento_xml',
    'sp_fe_registro_ds',
    'sp_fe_codigo_archivos',
    'sp_fe_anotar', 'sp_fe_recibido', 'sp_fe_borrar', 'sp_fe_borrar_recibido',
    'sp_fe_recibido_rechazo',
    -- what the outside programs read of a record
    'sp_fe_documento', 'sp_fe_emisor', 'sp_fe_evento', 'sp_fe_lote_pdf', 'sp_fe_aceptados',
    'sp_monitor_pedidos', 'sp_consulta_anticipoped',
    'sp_nc_combofacturas',
    'sp_nc_productos', 'sp_nc_lineas_nota',
    'sp_fe_totales', 'sp_fe_soapresponse', 'sp_fe_verhttp', 'sp_fe_cude', 'sp_wordwrap',
    'sp_fe_verifica',
    -- the electronic-documents desk
    'sp_fe_listafe', 'sp_fe_listadsop', 'sp_fe_lista_cab', 'sp_fe_listanom', 'sp_fe_listaprv',
    'sp_fe_resolucion', 'sp_fe_control_consecutivo',
    -- the authority's numbering ranges (checks its caller)
    'sp_fe_rangos_autoridad',
    -- the desk's received documents and their events
    'sp_fe_genxmlappres', 'sp_fe_soapresponseprv', 'sp_fe_verhttp_prv',
    -- the desk's invoice import (the counter's routine checks its caller)
    'sp_ter_integra', 'sp_avanzar_comprobante',
    -- prior documents into sales documents
    'sp_ventas_grurem', 'sp_consulta_saldoinv', 'sp_consulta_saldoinv_fecha',
    -- the cost in force of the documents that take stock out
    'sp_costo_vigente', 'sp_costear_captura',
    -- the credit instalments' viewer
    'sp_consulta_cuotascredito',
    -- the loan form's instalment schedule
    'sp_calcula_cuotascredito',
    -- the audit log
    'sp_consulta_log',
    -- the production monitor's lists and the lots of its raw materials
    'sp_monitor_produccion', 'sp_consulta_mplotesdisp',
    -- the finished goods of an order line the production monitor posts
    'sp_proceso_fab_entprod',
    -- the mixer time of a batch-plant dispatch
    'sp_calcula_tiempomixer',
    -- budgets
    'sp_presup_consulta', 'sp_graba_presupuesto', 'sp_reporte_presup1', 'sp_reporte_presupgraph',
    'fn_presup_lineas_sql',
    -- budget execution reports
    'sp_reporte_presupej', 'sp_reporte_presupej1', 'sp_reporte_presupej2',
    'sp_reporte_presupej3', 'fn_presupej_cifras',
    -- the shareholders' credit movements
    'sp_reporte_cred_accionistas',
    -- reports
    'sp_aux_movimientos', 'sp_reporte_auxcen', 'sp_reporte_auxgen', 'sp_reporte_auxproy',
    'sp_reporte_auxsuc', 'sp_reporte_auxter', 'sp_reporte_costosinvctb',
    'sp_reporte_ctbauxgen_lineas', 'sp_reporte_ctbauxter_lineas',
    'sp_reporte_ctbcomprobantesmov', 'sp_reporte_ctbcomprobantesmov_pv',
    'sp_reporte_ctbtotalesmov', 'sp_reporte_venanexo',
    'sp_reporte_cred_carta1', 'sp_reporte_cred_carta2', 'sp_reporte_cred_carta3',
    'sp_reporte_cred_lineas', 'sp_reporte_etiquetas_pf2', 'sp_reporte_balfiscal',
    'sp_reporte_fabedp1', 'sp_reporte_fabedp2',

    -- the inventory movement, serial and production reports
    'sp_reporte_invdetalle', 'sp_reporte_invxacumprod', 'sp_reporte_invprodjuegoinv',
    'sp_reporte_juegoinv', 'sp_reporte_mov_series', 'sp_reporte_saldo_series',
    'sp_consulta_serie', 'fn_anio_informe_inv',

    -- the report builder's fixed routines
    'sp_rep_sumas_cuentas', 'sp_rep_niveles', 'sp_rep_balpru', 'sp_rep_balgen',
    'sp_rep_balpru_ter', 'sp_rep_gyp', 'sp_rep_trirf', 'sp_rep_fin_trabajo',
    'fn_rep_puc_cuenta', 'fn_rep_saldo',
    -- payroll
    'sp_nom_lista_liq', 'sp_nom_liquida_proap', 'sp_nom_certificados1',
    'sp_nom_liquida', 'sp_nom_liquida_prima', 'fn_nom_dias', 'fn_nom_parametro', 'fn_nom_jornada',
    'sp_reporte_nom_incapacidades', 'sp_reporte_nom_novedades', 'sp_reporte_nom_listaempl1',
    'sp_reporte_nom_liqconcdet', 'sp_reporte_nom_paraf1', 'sp_reporte_nom_paraf2',
    'sp_reporte_nom_plapago', 'sp_reporte_nom_compropago', 'sp_reporte_nom_planilla',
    -- the payroll novelties
    'sp_nom_grabanovedades', 'sp_nom_incapacidades', 'sp_nom_vacaciones', 'fn_nom_festivo',
    'fn_nom_habiles', 'fn_nom_ausencias',
    -- the payslip editor
    'sp_nom_modliq',
    -- the electronic payroll: the month, its XML and its adjustments (their
    -- numbers, sp_fe_numeros_nom, are taken by the builder with the records
    -- that carry them, never by a session: a number asked for alone is one
    -- no document uses)
    'sp_nom_electronica', 'sp_fe_genxmlnom', 'sp_fe_genxmlnomaj', 'sp_fe_genxmlnom_empleado',
    'fn_nom_elemento_fe', 'teskalfcune', 'teskalfscnom',
    -- the treasury reports
    'sp_saldo_anterior_cuenta', 'sp_reporte_librobanco', 'sp_reporte_tescajacierre',
    'sp_reporte_resumbanco', 'teskalf_prefijo_cuenta',
    -- the sales reports
    'sp_reporte_ped_logistica2', 'sp_reporte_ped_logistica1', 'sp_reporte_ped_resumido',
    'sp_reporte_ped_detallado', 'sp_reporte_ven_resumenfpago', 'sp_reporte_venutilcom',
    'sp_reporte_vendetalle', 'teskalf_ids_terceros', 'teskalf_anio_informe',
    -- the NIIF reports
    'sp_reporte_niif_balprucomp', 'sp_reporte_niif_esfa', 'sp_reporte_niif_pucrecl',
    'fn_niif_gemela', 'fn_niif_codigo', 'fn_niif_cortes',
    -- receivables, payables and the account annexes
    'sp_reporte_tesauxdoc', 'sp_reporte_tessaldoc', 'sp_reporte_anexos',
    -- the tax reports: withholding certificates, tax forms and exogenous formats
    'sp_reporte_certificados', 'sp_formatos_dian', 'sp_exogenos2019',
    -- the daily fiscal sales report
    'sp_reporte_ventas_fiscal',
    -- the point of sale's daily fiscal report of a register
    'sp_rep_fiscal', 'sp_reporte_ventas_fiscal_caja',
    -- the sales totals
    'sp_reporte_ven_vtasvendedor', 'sp_reportecom_vtasmed',
    -- the sales by reference
    'sp_reporte_venutilcod',
    -- the service-station desk's lists and imports
    'sp_eds_consulta_importados', 'sp_eds_consulta_products', 'sp_eds_consulta_clients',
    'sp_eds_products', 'sp_eds_clients', 'sp_eds_clients2terceros', 'sp_eds_facturas',
    'sp_eds_facturas_fe', 'sp_eds_importar_ventas',
    -- the raw-material transformation's lots
    'sp_consulta_saldolote', 'sp_consulta_saldolotecod',
    -- the year-end closings
    'sp_proceso_ctbcierre', 'sp_proceso_ctbsaldos',
    -- the books' named operations (each checks its caller)
    'sp_kernel_marcar_validada', 'sp_kernel_estado_pedido', 'sp_kernel_marcar_pedido',
    'sp_kernel_marcar_retorno', 'sp_kernel_cambiar_sucursal', 'sp_kernel_cambiar_vendedor',
    'sp_kernel_reactivar', 'sp_kernel_habilitar_remision', 'sp_kernel_cambiar_tercero',
    'sp_kernel_cambiar_producto', 'sp_kernel_cambiar_cuenta', 'sp_kernel_cambiar_fecha',
    'sp_kernel_marcar_entrega', 'sp_kernel_sucursal_cliente', 'sp_kernel_liberar_factura',
    'sp_kernel_corregir_lote', 'sp_kernel_corregir_serie', 'sp_kernel_fijar_costos',
    'sp_kernel_orden_fabricada', 'sp_kernel_numero_orden', 'sp_kernel_ajuste_fiscal',
    'sp_kernel_comprar_consignacion', 'sp_kernel_legalizar_entrada', 'sp_kernel_mover_venta',
    'sp_kernel_costo_venta', 'sp_kernel_causar_costo_venta', 'sp_kernel_costos_cero_2012',
    'sp_kernel_seguir_nota',
    -- the inventory document kernel's save, change, void and delete
    'sp_kernel_grabar_documento', 'sp_kernel_cambiar_documento', 'sp_kernel_anular_documento',
    'sp_kernel_eliminar_documento',
    'sp_kernel_renumerar', 'sp_kernel_cambiar_fecha_fe', 'sp_kernel_copiar_niif',
    'sp_kernel_reversar_consignacion', 'sp_kernel_recostear_venta', 'sp_kernel_recostear',
    'sp_kernel_deslegalizar', 'sp_kernel_marcar_devuelto', 'sp_kernel_quitar_registro',
    'sp_kernel_lotes_iniciales', 'sp_kernel_series_iniciales', 'sp_kernel_impuestos_documento',
    'sp_kernel_impuestos_linea', 'sp_kernel_registrar_factura',
    -- the sales and point-of-sale saves' operations on the documents they write
    'sp_kernel_legalizar', 'sp_kernel_trasladar_remision', 'sp_kernel_cambiar_lineas',
    'sp_kernel_pagos_pos',
    -- the protected tools' passwords and audit rows
    'SP_GRABAR_CLAVE_PROCESO', 'SP_CLAVE_PROCESO', 'SP_AUDITA_PROCESO', 'SP_AUDITA_RESULTADO',
    'fn_derecho_herramientas',
    -- the master copy between companies, called by sp_copia_maestros
    'sp_copia_maestro_tabla', 'sp_copia_formatos_dian',
    -- functions
    'teskallenpuc',
    'teskalfbloqueo', 'teskalfctasing', 'teskalfcalfecvence', 'teskalfnomter', 'teskalfsplit',
    'teskalftoperetencion', 'teskalfmensajeuvt', 'teskalfvencuota', 'teskalmskcod',
    'teskalmskcod2', 'teskalfxmltexto',
    'teskalfxml', 'teskalfcufe', 'teskalfredondeo', 'teskalfsumadias',
    'teskalf_fecha');
  DECLARE v_bd VARCHAR(200) DEFAULT CONCAT('`', REPLACE(DATABASE(), '`', '``'), '`');
  DECLARE v_banco VARCHAR(64);
  -- The database name as a grant pattern ("_" and "%" are wildcards there), as
  -- mysql.db keeps the grants of SP_MANTENER_USUARIO.
  DECLARE v_patron VARCHAR(200) DEFAULT REPLACE(REPLACE(DATABASE(), '_', '\\_'), '%', '\\%');
  DECLARE v_admin BOOLEAN;
  DECLARE v_cuenta VARCHAR(200);
  DECLARE v_deseado TEXT;
  DECLARE v_objeto VARCHAR(300);
  -- Granting a routine that is running (the account procedure that called
  -- this one) counts as calling it again: the server must allow that much.
  DECLARE v_profundidad INT DEFAULT @@SESSION.max_sp_recursion_depth;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET @@SESSION.max_sp_recursion_depth = v_profundidad;
    RESIGNAL;
  END;
  SET @@SESSION.max_sp_recursion_depth = GREATEST(v_profundidad, 8);
  -- The image bank's database (sys_banco_imagenes, which the migrator writes).
  IF EXISTS (SELECT 1 FROM information_schema.tables
              WHERE table_schema = DATABASE() AND table_name = 'sys_banco_imagenes') THEN
    SET v_banco = (SELECT nombre FROM sys_banco_imagenes WHERE id = 1);
  END IF;

  FOR a IN (SELECT d.User AS usuario
              FROM mysql.db d
              JOIN mysql.global_priv g ON g.User = d.User AND g.Host = d.Host
             WHERE d.Db = v_patron AND d.Host = '%' AND d.User = p_usuario
               AND CAST(d.User AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$'
               AND JSON_VALUE(g.Priv, '$.access') = '0') DO
    SET v_cuenta = CONCAT(QUOTE(a.usuario), '@''%''');
    SET v_admin = EXISTS (SELECT 1 FROM sys_usuarios WHERE id = a.usuario AND tipo = 'A');

    -- On the database itself: the mark, nothing more (earlier installations
    -- gave EXECUTE and CREATE TEMPORARY TABLES here).
    IF EXISTS (SELECT 1 FROM mysql.db
                WHERE Db = v_patron AND Host = '%' AND User = a.usuario
                  AND CONCAT(Select_priv, Insert_priv, Update_priv, Delete_priv, Create_priv,
                             Drop_priv, Grant_priv, References_priv, Index_priv, Alter_priv,
                             Create_tmp_table_priv, Lock_tables_priv, Create_view_priv,
                             Create_routine_priv, Alter_routine_priv, Execute_priv, Event_priv,
                             Trigger_priv, Delete_history_priv) <> REPEAT('N', 19)) THEN
      EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON `', REPLACE(v_patron, '`', '``'), '`.* FROM ',
                               v_cuenta);
      EXECUTE IMMEDIATE CONCAT('GRANT SHOW VIEW ON `', REPLACE(v_patron, '`', '``'), '`.* TO ',
                               v_cuenta);
    END IF;

    -- Each table with the rights it should hold and those it holds (the
    -- table's, then each column's), read in one statement: only a table whose
    -- rights differ, or that takes column rights, is looked at one by one.
    -- Column names are listed in the order of their bytes on both sides (the
    -- two lists' collations sort "_" apart, which made them differ every time).
    FOR t IN (SELECT tabla, tabla_priv, col_priv, col_fuera, actual
                FROM (SELECT d.tabla, d.tabla_priv, d.col_priv, d.col_fuera,
                             CONCAT(IFNULL((SELECT CAST(p.Table_priv AS CHAR) FROM mysql.tables_priv p
                                             WHERE p.Host = '%' AND p.User = a.usuario
                                               AND p.Db = DATABASE() AND p.Table_name = d.tabla), ''),
                                    '|',
                                    IFNULL((SELECT GROUP_CONCAT(CONCAT(LOWER(c.Column_name), ':',
                                                                       CAST(c.Column_priv AS CHAR))
                                                                ORDER BY CAST(LOWER(c.Column_name) AS BINARY))
                                              FROM mysql.columns_priv c
                                             WHERE c.Host = '%' AND c.User = a.usuario
                                               AND c.Db = DATABASE() AND c.Table_name = d.tabla), ''))
                               AS actual
                        FROM (SELECT m.tabla,
                                     CASE
                                       WHEN m.sin_modulo
                                       -- The credits are read by treasury (a receipt's instalment, the
                                       -- overdue interest) and the reports; salaries by nobody else.
                                       -- Budget headers are listed by the reports form; the condominium's
                                       -- units by the instalments, the refinancing and the receivables.
                                       -- The point of sale's tables by nobody else.
                                         THEN IF(m.modulo IN ('8', '9', 'A'), 'Select', '')
                                       WHEN m.tabla = 'usuarios' OR (m.tabla = 'empresas' AND NOT v_admin)
                                         THEN ''
                                       -- The authority's copy of each issuer's software PIN: the stand-in
                                       -- hashes with it through fn_autoridad_resumen, nobody reads it.
                                       WHEN m.tabla = 'fe_autoridad_software' THEN ''
                                       -- The counters (the voucher types', the company codes', the work
                                       -- captures', the work orders') and the cluster locks: a row a
                                       -- session could read, it could lock (SELECT ... FOR UPDATE needs
                                       -- no more) and hold every save that numbers from it, every take
                                       -- and renewal of the lock. Likewise the rights' copies the company
                                       -- triggers and the kernels read inside their writes, and the
                                       -- period locks' copy the saves read under a share lock.
                                       -- Their procedures hand the numbers out. The protected tools'
                                       -- password hashes go only through SP_CLAVE_PROCESO.
                                       WHEN m.tabla IN ('sys_numeracion', 'sys_contadores', 'sys_claves_proceso',
                                                        'sys_ingreso_secreto', 'sys_ingreso_fallos',
                                                        'sys_conex_sellos', 'taller_consecutivos',
                                                        'sys_bloqueos', 'sys_permisos', 'sys_usuarios',
                                                        'sys_periodos')
                                         THEN ''
                                       -- The voucher books (every year's headers, lines and their rows,
                                       -- the fiscal adjustments): written only by the voucher kernel's
                                       -- definer routines and their triggers.
                                       WHEN m.tabla LIKE 'movctb\_%' THEN 'Select'
                                       -- The signing and mail secrets: the signer reads the certificate's
                                       -- through SP_FE_CERTIFICADO, the PIN is hashed by sp_fe_totales.
                                       WHEN m.tabla = 'fe_config' AND NOT v_admin THEN ''
                                       -- No INSERT: INSERT ... ON DUPLICATE KEY UPDATE would set com_prox. No
                                       -- key: two types swapping their rows would swap their counters. The
                                       -- invoicing prefix and range through SP_GRABAR_RANGO_FACTURA. No
                                       -- class: the document kernel asks the module right by it; it
                                       -- changes through SP_GRABAR_CLASE_COMPROBANTE.
                                       WHEN m.tabla = 'mae_comprobantes' AND NOT v_admin THEN 'Select'
                                       WHEN m.tabla IN ('usu_permisos', 'usu_alertas', 'ref_opciones', 'ref_alertas', 'sys_migraciones', 'sys_banco_imagenes', 'mae_ver', 'parches', 'aud_log', 'fe_autoridad_rangos', 'fe_autoridad_recibidos', 'ref_monedas', 'fe_rangos')
                                            OR m.tabla LIKE 'ref\_nom\_%' OR m.tabla LIKE 'movctb\_totmes\_%'
                                            OR m.tabla LIKE 'movinv\_salmes\_%'
                                            OR m.tabla = 'movctb_bloqueo' THEN 'Select'
                                       -- A redeemed voucher stays redeemed: the sale records it, nobody
                                       -- takes it back.
                                       WHEN m.tabla = 'pos_bonos' THEN 'Select,Insert'
                                       -- The events' comments are a log: written once, by their author
                                       -- (its trigger stamps who and when), never changed.
                                       WHEN m.tabla = 'teskal_eventos' THEN 'Select,Insert'
                                       -- The save tokens: each commit writes its own; a session asks of
                                       -- and takes away its own through sp_grabacion_consultar and
                                       -- sp_grabaciones_quitar, and reads none (a row it read it could
                                       -- lock, holding every commit).
                                       WHEN m.tabla = 'sys_grabaciones' THEN 'Insert'
                                       WHEN m.tabla = 'mae_cajapos' AND NOT v_admin THEN 'Select'
                                       -- The electronic records, the received documents and their events:
                                       -- made, built and moved along only by their definer routines
                                       -- (sp_fe_registro, sp_fe_xml, sp_fe_estado, sp_fe_recibido, ...).
                                       -- The document books (every year's movinv_* tables and the side
                                       -- tables of all years): written only by the inventory document
                                       -- kernel's definer routines and named operations (sp_kernel_*).
                                       WHEN m.tabla IN ('movinv_cab_fe', 'movinv_cab_fe_prv',
                                                        'movinv_cab_fe_prv_eve')
                                            OR (m.tabla LIKE 'movinv\_%' AND m.tabla NOT LIKE '%\_tpl'
                                                AND m.tabla NOT IN ('movinv_kit', 'movinv_cab_fis',
                                                                    'movinv_det_fis', 'movinv_fab_estados',
                                                                    'movinv_fab_importa'))
                                         THEN 'Select'
                                       ELSE 'Select,Insert,Update,Delete'
                                     END AS tabla_priv,
                                     CASE
                                       WHEN m.sin_modulo
                                         THEN NULL
                                       WHEN m.tabla = 'usuarios' OR (m.tabla = 'empresas' AND NOT v_admin)
                                            OR m.tabla = 'fe_autoridad_software'
                                            OR (m.tabla = 'fe_config' AND NOT v_admin) THEN 'Select'
                                       WHEN m.tabla = 'mae_comprobantes' AND NOT v_admin THEN 'Update'
                                     END AS col_priv,
                                     CASE
                                       WHEN m.sin_modulo
                                         THEN NULL
                                       WHEN m.tabla = 'usuarios' OR (m.tabla = 'empresas' AND NOT v_admin)
                                         THEN 'clave'
                                       WHEN m.tabla = 'fe_autoridad_software' THEN 'sw_pin'
                                       WHEN m.tabla = 'fe_config' AND NOT v_admin
                                         THEN 'fe_cert_pwdpri,fe_cert_pwdpub,fe_sw_pin,fe_mail_pwd'
                                       WHEN m.tabla = 'mae_comprobantes' AND NOT v_admin
                                         THEN CONCAT('com_prox,empresa,com_cod,com_fac_pref,com_fac_ini,com_fac_fin,',
                                                     'com_cot,com_pedc,com_rem,com_fac,com_not')
                                     -- the columns left out of the column rights, a comma list
                                     END AS col_fuera
                                FROM (SELECT tabla, modulo,
                                             -- A module's table for a user without its option.
                                             modulo IS NOT NULL AND NOT v_admin
                                               AND NOT EXISTS (SELECT 1 FROM sys_permisos
                                                                WHERE id = a.usuario AND op_tipo = 'op'
                                                                  AND op_id_1 LIKE CONCAT(modulo, '%'))
                                               AS sin_modulo
                                        FROM (SELECT table_name AS tabla,
                                                     -- The menu option of the module whose tables
                                                     -- these are.
                                                     teskalf_modulo_tabla(table_name) AS modulo
                                                FROM information_schema.tables
                                               WHERE table_schema = DATABASE()
                                                 AND table_type IN ('BASE TABLE', 'VIEW',
                                                                    'SYSTEM VERSIONED')) m0) m) d) x
               WHERE col_priv IS NOT NULL
                  OR NOT (CAST(CONCAT(tabla_priv, '|') AS BINARY) <=> CAST(actual AS BINARY))) DO
      -- What it should hold and what it holds, each as one text: the table's
      -- rights, then each column's.
      -- (information_schema.columns opens the table: read only where a
      -- column right is wanted).
      SET v_deseado = CONCAT(t.tabla_priv, '|');
      IF t.col_priv IS NOT NULL THEN
        SELECT CONCAT(t.tabla_priv, '|',
                      IFNULL(GROUP_CONCAT(CONCAT(LOWER(column_name), ':', t.col_priv)
                                          ORDER BY CAST(LOWER(column_name) AS BINARY)), ''))
          INTO v_deseado
          FROM information_schema.columns
         WHERE table_schema = DATABASE() AND table_name = t.tabla
           AND FIND_IN_SET(LOWER(column_name), t.col_fuera) = 0;
      END IF;

      IF NOT (CAST(v_deseado AS BINARY) <=> CAST(t.actual AS BINARY)) THEN
        SET v_objeto = CONCAT(v_bd, '.`', REPLACE(t.tabla, '`', '``'), '`');
        IF t.actual <> '|' THEN
          EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON ', v_objeto, ' FROM ', v_cuenta);
        END IF;
        IF t.tabla_priv <> '' THEN
          EXECUTE IMMEDIATE CONCAT('GRANT ', t.tabla_priv, ' ON ', v_objeto, ' TO ', v_cuenta);
        END IF;
        IF t.col_priv IS NOT NULL THEN
          SELECT CONCAT(t.col_priv, ' (', GROUP_CONCAT(CONCAT('`', REPLACE(column_name, '`', '``'), '`')
                                                       ORDER BY ordinal_position), ')')
            INTO v_deseado
            FROM information_schema.columns
           WHERE table_schema = DATABASE() AND table_name = t.tabla
             AND FIND_IN_SET(LOWER(column_name), t.col_fuera) = 0;
          EXECUTE IMMEDIATE CONCAT('GRANT ', v_deseado, ' ON ', v_objeto, ' TO ', v_cuenta);
        END IF;
      END IF;
    END FOR;

    -- The image bank, shared by every company database of the server: every
    -- session reads its pictures and categories; the masters and the orders
    -- store pictures and link them to a category; nobody changes or deletes
    -- one. Every company database gives the same, so one database's run
    -- never takes away what another's gave.
    FOR t IN (SELECT b.table_name AS tabla,
                     CASE b.table_name WHEN 'bco_cat' THEN 'Select' ELSE 'Select,Insert' END
                       AS deseado,
                     IFNULL((SELECT CAST(p.Table_priv AS CHAR) FROM mysql.tables_priv p
                              WHERE p.Host = '%' AND p.User = a.usuario AND p.Db = v_banco
                                AND p.Table_name = b.table_name), '') AS actual
                FROM information_schema.tables b
               WHERE b.table_schema = v_banco
                 AND b.table_name IN ('bco_img', 'bco_cat', 'bco_rel_catimg')) DO
      IF NOT (CAST(t.deseado AS BINARY) <=> CAST(t.actual AS BINARY)) THEN
        SET v_objeto = CONCAT('`', REPLACE(v_banco, '`', '``'), '`.`', t.tabla, '`');
        IF t.actual <> '' THEN
          EXECUTE IMMEDIATE CONCAT('REVOKE ALL PRIVILEGES ON ', v_objeto, ' FROM ', v_cuenta);
        END IF;
        EXECUTE IMMEDIATE CONCAT('GRANT ', t.deseado, ' ON ', v_objeto, ' TO ', v_cuenta);
      END IF;
    END FOR;

    -- Routines: EXECUTE on the list, on nothing else (only those that differ).
    FOR r IN (SELECT nombre, tipo, dentro
                FROM (SELECT i.routine_name AS nombre, i.routine_type AS tipo,
                             FIND_IN_SET(LOWER(i.routine_name), kEjecutables) > 0 AS dentro,
                             EXISTS (SELECT 1 FROM mysql.procs_priv p
                                      WHERE p.Host = '%' AND p.User = a.usuario AND p.Db = DATABASE()
                                        AND p.Routine_name = i.routine_name
                                        AND p.Routine_type = i.routine_type
                                        AND FIND_IN_SET('Execute', p.Proc_priv) > 0) AS tiene
                        FROM information_schema.routines i
                       WHERE i.routine_schema = DATABASE()) x
               WHERE dentro <> tiene) DO
      SET v_objeto = CONCAT(r.tipo, ' ', v_bd, '.`', REPLACE(r.nombre, '`', '``'), '`');
      IF r.dentro THEN
        EXECUTE IMMEDIATE CONCAT('GRANT EXECUTE ON ', v_objeto, ' TO ', v_cuenta);
      ELSE
        EXECUTE IMMEDIATE CONCAT('REVOKE EXECUTE ON ', v_objeto, ' FROM ', v_cuenta);
      END IF;
    END FOR;
  END FOR;
  SET @@SESSION.max_sp_recursion_depth = v_profundidad;
END;

CREATE OR REPLACE PROCEDURE SP_DERECHOS_SESION()
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_patron VARCHAR(200) DEFAULT REPLACE(REPLACE(DATABASE(), '_', '\\_'), '%', '\\%');
  FOR a IN (SELECT d.User AS usuario
              FROM mysql.db d
              JOIN mysql.global_priv g ON g.User = d.User AND g.Host = d.Host
             WHERE d.Db = v_patron AND d.Host = '%'
               AND CAST(d.User AS BINARY) REGEXP '^[a-z0-9_.-]{1,20}$'
               AND JSON_VALUE(g.Priv, '$.access') = '0') DO
    CALL SP_DERECHOS_CUENTA(a.usuario);
  END FOR;
END;
