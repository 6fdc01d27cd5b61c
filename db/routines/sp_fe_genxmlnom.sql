-- The electronic payroll's XML (the annex's NominaIndividual, TipoXML 102,
-- and NominaIndividualDeAjuste, 103, which replaces its predecessor), one
-- document per settlement (or month document) and employee, each in its
-- electronic record of movinv_cab_fe (origin 'nom': fe_tip, fe_num, fe_nit,
-- fe_xml, fe_cufe the CUNE). GENXML calls them in one transaction and
-- commits only when they ran; they never commit.

-- The annex's element of a settlement line (docs/payroll_rules.md): the
-- concept codes of the settlement, the concept's kind for withholding,
-- incapacities, maternity leave and vacations, its surcharges for hours
-- (base 100 overtime, base 0 a surcharge; night and rest day by the
-- parameters it names); any other earning or deduction as an other concept.
CREATE OR REPLACE FUNCTION fn_nom_elemento_fe(p_conc INT UNSIGNED, p_tmov CHAR(1),
                                              p_tnom VARCHAR(5), p_tipo_val CHAR(1),
                                              p_base DECIMAL(5,2), p_recargo VARCHAR(200))
  RETURNS VARCHAR(20)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_noche BOOLEAN DEFAULT FIND_IN_SET('RECARGO-NOCTURNO', REPLACE(IFNULL(p_recargo, ''), ' ', '')) > 0
                              OR FIND_IN_SET('RECARGO-EXTRA-NOCTURNA', REPLACE(IFNULL(p_recargo, ''), ' ', '')) > 0;
  DECLARE v_festivo BOOLEAN DEFAULT
    FIND_IN_SET('RECARGO-DESCANSO-OBLIGATORIO', REPLACE(IFNULL(p_recargo, ''), ' ', '')) > 0;
  IF p_tmov = 'T' THEN RETURN 'T'; END IF;
  IF p_tmov = 'S' THEN
    IF p_conc = 1 THEN RETURN 'Basico'; END IF;
    IF p_conc = 2 THEN RETURN 'Transporte'; END IF;
    IF p_conc = 40 THEN RETURN 'Primas'; END IF;
    IF p_tnom = 'INCAM' THEN RETURN 'LicenciaMP'; END IF;
    IF p_tnom IN ('INCAG', 'INCAL') THEN RETURN 'Incapacidad'; END IF;
    IF p_tnom = 'PPVAC' THEN RETURN 'VacacionesComunes'; END IF;
    IF p_tipo_val = 'H' AND IFNULL(p_recargo, '') <> '' THEN
      IF p_base >= 100 THEN
        RETURN CASE WHEN v_noche AND v_festivo THEN 'HENDF' WHEN v_noche THEN 'HEN'
                    WHEN v_festivo THEN 'HEDDF' ELSE 'HED' END;
      END IF;
      RETURN CASE WHEN v_noche AND v_festivo THEN 'HRNDF' WHEN v_noche THEN 'HRN' ELSE 'HRDDF' END;
    END IF;
    RETURN 'OtroConcepto';
  END IF;
  IF p_conc = 50 THEN RETURN 'Salud'; END IF;
  IF p_conc = 51 THEN RETURN 'FondoPension'; END IF;
  IF p_conc = 52 THEN RETURN 'FondoSP'; END IF;
  IF p_tnom = 'RTEFT' THEN RETURN 'RetencionFuente'; END IF;
  -- the instalment of a loan the employer made the worker
  IF p_tnom = 'PRESN' THEN RETURN 'Deuda'; END IF;
  RETURN 'OtraDeduccion';
END;

-- One employee's document of header p_cab: p_ajuste 0 the individual
-- payroll from the header's lines (rebuilt in its record, with its number,
-- while the authority has not accepted it), 1 the adjustment from the
-- adjustment copy (nom_liqempl_detaj), replacing the employee's latest
-- document: a new record and number of the adjustment type, or the
-- adjustment not yet accepted rebuilt in its own. p_pin is the payroll
-- software's PIN its CUNE and security code are hashed from.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlnom_empleado(IN p_empresa INT UNSIGNED,
                                                     IN p_cab INT UNSIGNED,
                                                     IN p_nit BIGINT UNSIGNED,
                                                     IN p_ajuste TINYINT,
                                                     IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_ahora DATETIME DEFAULT CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00');
  DECLARE v_fecgen CHAR(10) DEFAULT DATE_FORMAT(v_ahora, '%Y-%m-%d');
  DECLARE v_horgen CHAR(14) DEFAULT CONCAT(DATE_FORMAT(v_ahora, '%H:%i:%s'), '-05:00');
  DECLARE v_tipoxml CHAR(3) DEFAULT IF(p_ajuste = 1, '103', '102');
  DECLARE v_ano SMALLINT UNSIGNED;
  DECLARE v_frec VARCHAR(11);
  DECLARE v_periodo SMALLINT;
  DECLARE v_fecha, v_ini, v_fin DATE;
  DECLARE v_fe, v_pred INT UNSIGNED;
  DECLARE v_pred_tipo CHAR(3);
  DECLARE v_pred_ok TINYINT;
  DECLARE v_tipo VARCHAR(5);
  DECLARE v_pref VARCHAR(10);
  DECLARE v_num VARCHAR(18);
  DECLARE v_consec BIGINT UNSIGNED;
  DECLARE v_numero VARCHAR(40);
  DECLARE v_pred_num VARCHAR(40);
  DECLARE v_pred_cune VARCHAR(200);
  DECLARE v_pred_fec DATE;
  DECLARE v_sw_id VARCHAR(512);
  DECLARE v_amb CHAR(1);
  DECLARE v_emp_nom, v_emp_dir TEXT;
  DECLARE v_emp_nit VARCHAR(20);
  DECLARE v_emp_dv VARCHAR(2);
  DECLARE v_emp_dep VARCHAR(2);
  DECLARE v_emp_mun VARCHAR(5);
  DECLARE v_t_doc VARCHAR(2);
  DECLARE v_t_ape1, v_t_ape2, v_t_nom1, v_t_nom2, v_t_dir TEXT;
  DECLARE v_t_dep VARCHAR(2);
  DECLARE v_t_mun VARCHAR(5);
  DECLARE v_integral TINYINT;
  DECLARE v_cto VARCHAR(5);
  DECLARE v_sueldo DECIMAL(20,2);
  DECLARE v_ingreso, v_retiro DATE;
  DECLARE v_banco TEXT;
  DECLARE v_bco_tip CHAR(1);
  DECLARE v_bco_num VARCHAR(50);
  DECLARE v_sal_pct, v_pen_pct DECIMAL(8,4);
  -- The elements keep the lines' three decimals; the totals are hashed into
  -- the CUNE with two, so they are rounded to cents as the annex writes them.
  DECLARE v_dev, v_ded DECIMAL(20,2) DEFAULT 0;
  DECLARE v_basico, v_transp, v_prima, v_salud, v_pension, v_fsp, v_rtf, v_deuda DECIMAL(20,3)
    DEFAULT 0;
  DECLARE v_dias_basico, v_dias_prima INT DEFAULT 0;
  DECLARE v_hed, v_hen, v_hrn, v_heddf, v_hrddf, v_hendf, v_hrndf, v_vac, v_inc, v_lmp, v_otros,
          v_otrasded MEDIUMTEXT;
  DECLARE v_lineas INT DEFAULT 0;
  DECLARE v_cune CHAR(96);
  DECLARE v_qr TEXT;
  DECLARE v_cuerpo, v_xml MEDIUMTEXT;
  DECLARE v_msg VARCHAR(300);
  -- The files' name, as the desk reads the kind from it: "ni", the
  -- employer's tax id, the type (a document's and its adjustment's differ)
  -- and the number.
  DECLARE v_archivo VARCHAR(40);
  -- A look-up that finds nothing leaves its variables NULL, checked below.
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;

  SELECT cab_ano, TRIM(cab_frecuencia), cab_periodo, cab_fecha
    INTO v_ano, v_frec, v_periodo, v_fecha
    FROM nom_liqempl_cab WHERE cab_id = p_cab AND empresa = p_empresa;
  IF v_ano IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La liquidación de nómina no existe en la empresa';
  END IF;
  IF v_periodo = 31 THEN
    SET v_ini = MAKEDATE(v_ano, 1), v_fin = MAKEDATE(v_ano, 1) + INTERVAL 5 MONTH + INTERVAL 29 DAY;
  ELSEIF v_periodo = 32 THEN
    SET v_ini = MAKEDATE(v_ano, 1) + INTERVAL 6 MONTH, v_fin = MAKEDATE(v_ano, 1) + INTERVAL 11 MONTH + INTERVAL 30 DAY;
  ELSEIF v_frec = 'Quincenal' THEN
    SET v_ini = MAKEDATE(v_ano, 1) + INTERVAL ((v_periodo + 1) DIV 2 - 1) MONTH
                + INTERVAL IF(v_periodo % 2 = 1, 0, 15) DAY;
    SET v_fin = IF(v_periodo % 2 = 1, v_ini + INTERVAL 14 DAY, LAST_DAY(v_ini));
  ELSE
    SET v_ini = MAKEDATE(v_ano, 1) + INTERVAL (v_periodo - 1) MONTH, v_fin = LAST_DAY(v_ini);
  END IF;

  SELECT IFNULL(MAX(fe_sw_id_nom), ''), IFNULL(MAX(fe_sw_amb_nom), '2') INTO v_sw_id, v_amb
    FROM fe_config WHERE empresa = p_empresa;
  IF TRIM(v_sw_id) = '' THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Falta el identificador del software de nómina electrónica en la configuración';
  END IF;

  -- The employee's record: the document kept while not accepted, or a new one.
  IF p_ajuste = 0 THEN
    SELECT id INTO v_fe FROM movinv_cab_fe
     WHERE cab_id = p_cab AND fe_origen = 'nom' AND fe_nit = p_nit AND fe_nom_tipo = '102'
     ORDER BY id DESC LIMIT 1;
  ELSE
    SELECT id, fe_nom_tipo, fe_dian_ok INTO v_pred, v_pred_tipo, v_pred_ok
      FROM movinv_cab_fe
     WHERE cab_id = p_cab AND fe_origen = 'nom' AND fe_nit = p_nit AND fe_nom_tipo IN ('102', '103')
     ORDER BY id DESC LIMIT 1;
    IF v_pred IS NULL THEN
      SET v_msg = CONCAT('El empleado ', p_nit, ' no tiene documento de nómina electrónica generado');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF v_pred_tipo = '103' AND v_pred_ok = 0 THEN
      -- the adjustment not yet accepted is rebuilt; it keeps its predecessor
      SET v_fe = v_pred;
      SET v_pred = (SELECT fe_nom_pred FROM movinv_cab_fe WHERE id = v_fe);
    END IF;
    SELECT CONCAT(IFNULL(t.com_fac_pref, ''), f.fe_num), f.fe_cufe, DATE(f.fe_nom_fecgen)
      INTO v_pred_num, v_pred_cune, v_pred_fec
      FROM movinv_cab_fe f
      LEFT JOIN mae_comprobantes t ON t.empresa = p_empresa AND t.com_cod = f.fe_tip
     WHERE f.id = v_pred;
  END IF;
  IF v_fe IS NULL THEN
    SELECT MIN(com_cod) INTO v_tipo FROM mae_comprobantes
     WHERE empresa = p_empresa AND IF(p_ajuste = 1, com_nom_aj, com_nom_liq) = 1;
    IF v_tipo IS NULL THEN
      SET v_msg = IF(p_ajuste = 1,
                     'La empresa no tiene tipo de comprobante de ajuste de nómina electrónica',
                     'La empresa no tiene tipo de comprobante de nómina electrónica');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    CALL sp_fe_numero_nom(p_empresa, v_tipo, v_consec);
    CALL sp_fe_registro(p_empresa, v_ano, p_cab, 'nom', v_tipo, v_consec, p_nit, v_tipoxml,
                        v_pred, NULL, NULL, NULL, NOW(), v_fe);
  END IF;
  SELECT f.fe_tip, f.fe_num, IFNULL(t.com_fac_pref, '') INTO v_tipo, v_num, v_pref
    FROM movinv_cab_fe f
    LEFT JOIN mae_comprobantes t ON t.empresa = p_empresa AND t.com_cod = f.fe_tip
   WHERE f.id = v_fe;
  SET v_numero = CONCAT(v_pref, v_num);

  -- The employer, the worker, the contract.
  SELECT nombre, CAST(nit AS CHAR), CAST(dv AS CHAR), LPAD(IFNULL(departamento, ''), 2, '0'),
         CONCAT(LPAD(IFNULL(departamento, ''), 2, '0'), LPAD(IFNULL(municipio, ''), 3, '0')),
         IFNULL(direccion, '')
    INTO v_emp_nom, v_emp_nit, v_emp_dv, v_emp_dep, v_emp_mun, v_emp_dir
    FROM vempresas WHERE cod = p_empresa;
  SELECT IF(TRIM(t.TER_CLASE_NIT) = '', '13', t.TER_CLASE_NIT),
         IF(TRIM(t.TER_1APELLIDO) = '', t.TER_NOMBRE, t.TER_1APELLIDO), t.TER_2APELLIDO,
         IF(TRIM(t.TER_1NOMBRE) = '', t.TER_NOMBRE, t.TER_1NOMBRE), t.TER_2NOMBRE,
         IF(TRIM(t.TER_DIR) = '', v_emp_dir, t.TER_DIR),
         IF(TRIM(t.TER_DEPTO) = '', v_emp_dep, LPAD(t.TER_DEPTO, 2, '0')),
         IF(TRIM(t.TER_DEPTO) = '', v_emp_mun, CONCAT(LPAD(t.TER_DEPTO, 2, '0'), LPAD(t.TER_MUNI, 3, '0')))
    INTO v_t_doc, v_t_ape1, v_t_ape2, v_t_nom1, v_t_nom2, v_t_dir, v_t_dep, v_t_mun
    FROM mae_terceros t WHERE t.TER_NIT = p_nit;
  SELECT e.emp_integral, e.emp_salario, e.emp_tipocto, e.emp_fecingreso,
         IF(e.estado = 'Retirado', e.fec_fin, NULL), IFNULL(b.nombre, ''), e.bco_tip, e.bco_num
    INTO v_integral, v_sueldo, v_cto, v_ingreso, v_retiro, v_banco, v_bco_tip, v_bco_num
    FROM nom_mae_empleados e
    LEFT JOIN ref_bancos b ON b.codigo = e.bco_bco
   WHERE e.empresa = p_empresa AND e.nit = p_nit;
  IF v_t_ape1 IS NULL THEN
    SET v_msg = CONCAT('El empleado ', p_nit, ' no existe en el maestro de terceros');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  SELECT IFNULL(MAX(ss_sal2), 4), IFNULL(MAX(ss_pen2), 4) INTO v_sal_pct, v_pen_pct
    FROM nom_fijos WHERE empresa = p_empresa AND ano = v_ano;

  IF @@session.group_concat_max_len < 67108864 THEN
    SET SESSION group_concat_max_len = 67108864;
  END IF;
  -- The lines (the settlement's, or the adjustment copy) by element.
  SELECT COUNT(*),
         IFNULL(SUM(IF(l.tmov = 'S', l.valtot, 0)), 0), IFNULL(SUM(IF(l.tmov = 'R', l.valtot, 0)), 0),
         IFNULL(SUM(IF(l.el = 'Basico', l.valtot, 0)), 0), IFNULL(SUM(IF(l.el = 'Basico', l.dias, 0)), 0),
         IFNULL(SUM(IF(l.el = 'Deuda', l.valtot, 0)), 0),
         IFNULL(SUM(IF(l.el = 'Transporte', l.valtot, 0)), 0),
         IFNULL(SUM(IF(l.el = 'Primas', l.valtot, 0)), 0), IFNULL(SUM(IF(l.el = 'Primas', l.dias, 0)), 0),
         IFNULL(SUM(IF(l.el = 'Salud', l.valtot, 0)), 0), IFNULL(SUM(IF(l.el = 'FondoPension', l.valtot, 0)), 0),
         IFNULL(SUM(IF(l.el = 'FondoSP', l.valtot, 0)), 0),
         IFNULL(SUM(IF(l.el = 'RetencionFuente', l.valtot, 0)), 0),
         GROUP_CONCAT(IF(l.el = 'HED', l.hora, NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'HEN', l.hora, NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'HRN', l.hora, NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'HEDDF', l.hora, NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'HRDDF', l.hora, NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'HENDF', l.hora, NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'HRNDF', l.hora, NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'VacacionesComunes',
                         CONCAT('<VacacionesComunes', l.fechas, ' Cantidad="', l.cantidad,
                                '" Pago="', l.valtot, '"/>'), NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'Incapacidad',
                         CONCAT('<Incapacidad', l.fechas, ' Cantidad="', l.cantidad, '" Tipo="',
                                IF(l.tnom = 'INCAL', '3', '1'), '" Pago="', l.valtot, '"/>'), NULL)
                      ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'LicenciaMP',
                         CONCAT('<LicenciaMP', l.fechas, ' Cantidad="', l.cantidad, '" Pago="',
                                l.valtot, '"/>'), NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'OtroConcepto',
                         CONCAT('<OtroConcepto DescripcionConcepto="', teskalfxml(l.nombre), '" ',
                                IF(l.valbase > 0, 'ConceptoS', 'ConceptoNS'), '="', l.valtot, '"/>'),
                         NULL) ORDER BY l.id SEPARATOR ''),
         GROUP_CONCAT(IF(l.el = 'OtraDeduccion', CONCAT('<OtraDeduccion>', l.valtot, '</OtraDeduccion>'),
                         NULL) ORDER BY l.id SEPARATOR '')
    INTO v_lineas, v_dev, v_ded, v_basico, v_dias_basico, v_deuda, v_transp, v_prima, v_dias_prima,
         v_salud, v_pension, v_fsp, v_rtf, v_hed, v_hen, v_hrn, v_heddf, v_hrddf, v_hendf, v_hrndf,
         v_vac, v_inc, v_lmp, v_otros, v_otrasded
    FROM (SELECT x.*,
                 CONCAT(IF(x.fecini IS NULL, '', CONCAT(' FechaInicio="', x.fecini, '"')),
                        IF(x.fecfin IS NULL, '', CONCAT(' FechaFin="', x.fecfin, '"'))) AS fechas,
                 GREATEST(x.dias, ROUND(x.can)) AS cantidad,
                 CONCAT('<', x.el, ' Cantidad="', x.can, '" Porcentaje="', x.pct, '" Pago="', x.valtot,
                        '"/>') AS hora
            FROM (SELECT d.det_id AS id, d.det_tmov AS tmov, d.det_fecini AS fecini,
                         d.det_fecfin AS fecfin, d.det_dias AS dias, d.det_can AS can,
                         d.det_valtot AS valtot, IFNULL(m.nconc_nom, '') AS nombre,
                         IFNULL(m.nconc_ibc, 0) AS valbase, IFNULL(m.nconc_tnom, '') AS tnom,
                         -- a line split by its clock time names its own surcharges
                         fn_nom_elemento_fe(d.det_conc, d.det_tmov, m.nconc_tnom, m.nconc_tipo_val,
                                            m.nconc_horas_base,
                                            IF(d.det_pctrec IS NULL, m.nconc_recargo, d.det_recargo)) AS el,
                         CAST(IF(d.det_pctrec IS NOT NULL, d.det_pctrec, IF(m.nconc_tipo_val = 'H', IFNULL((
                           SELECT SUM(CAST(r.valor AS DECIMAL(8,4)))
                             FROM JSON_TABLE(CONCAT('["', REPLACE(m.nconc_recargo, ',', '","'), '"]'),
                                             '$[*]' COLUMNS (parametro VARCHAR(80) PATH '$')) j
                             JOIN ref_nom_jornada r ON r.parametro = TRIM(j.parametro)
                              AND r.vigencia_desde <= IFNULL(d.det_fecini, v_fin)
                              AND (r.vigencia_hasta IS NULL
                                   OR r.vigencia_hasta >= IFNULL(d.det_fecini, v_fin))), 0), 0))
                              AS DECIMAL(8,2)) AS pct
                    FROM (SELECT det_id, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                                 det_can, det_valtot, det_recargo, det_pctrec
                            FROM nom_liqempl_det
                           WHERE p_ajuste = 0 AND cab_id = p_cab AND det_nitempl = p_nit
                          UNION ALL
                          SELECT det_id, det_conc, det_tmov, det_fecini, det_fecfin, det_dias,
                                 det_can, det_valtot, det_recargo, det_pctrec
                            FROM nom_liqempl_detaj
                           WHERE p_ajuste = 1 AND cab_id = p_cab AND det_nitempl = p_nit) d
                    LEFT JOIN nom_mae_conc m ON m.empresa = p_empresa AND m.nconc_cod = d.det_conc) x) l;
  IF p_ajuste = 0 AND v_lineas = 0 THEN
    SET v_msg = CONCAT('El empleado ', p_nit, ' no tiene líneas en la liquidación');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;

  SET v_archivo = LOWER(CONCAT('ni', LPAD(v_emp_nit, 10, '0'), v_tipo, LPAD(v_num, 10, '0')));
  SET v_cune = teskalfcune(v_numero, v_fecgen, v_horgen, v_dev, v_ded, v_dev - v_ded, v_emp_nit,
                           CAST(p_nit AS CHAR), v_tipoxml, IFNULL(p_pin, ''), v_amb);
  SET v_qr = CONCAT(IF(v_amb = '1', 'https://catalogo-vpfe.dian.gov.co',
                       'https://catalogo-vpfe-hab.dian.gov.co'),
                    '/document/searchqr?documentkey=', v_cune);
  SET v_cuerpo = CONCAT(
    '<Periodo FechaIngreso="', IFNULL(v_ingreso, v_ini), '"',
    IF(v_retiro IS NULL, '', CONCAT(' FechaRetiro="', v_retiro, '"')),
    ' FechaLiquidacionInicio="', v_ini, '" FechaLiquidacionFin="', v_fin,
    '" TiempoLaborado="', GREATEST(DATEDIFF(v_fin, IFNULL(v_ingreso, v_ini)) + 1, 0),
    '" FechaGen="', v_fecgen, '"/>',
    '<NumeroSecuenciaXML CodigoTrabajador="', p_nit, '" Prefijo="', teskalfxml(v_pref),
    '" Consecutivo="', v_num, '" Numero="', teskalfxml(v_numero), '"/>',
    '<LugarGeneracionXML Pais="CO" DepartamentoEstado="', v_emp_dep, '" MunicipioCiudad="', v_emp_mun,
    '" Idioma="es"/>',
    '<ProveedorXML RazonSocial="', teskalfxml(v_emp_nom), '" NIT="', v_emp_nit, '" DV="', v_emp_dv,
    '" SoftwareID="', teskalfxml(v_sw_id), '" SoftwareSC="',
    teskalfscnom(v_sw_id, IFNULL(p_pin, ''), v_numero), '"/>',
    '<CodigoQR>', v_qr, '</CodigoQR>',
    '<InformacionGeneral Version="V1.0: ',
    IF(p_ajuste = 1, 'Nota de Ajuste de Documento Soporte de Pago de Nómina Electrónica',
       'Documento Soporte de Pago de Nómina Electrónica'),
    '" Ambiente="', v_amb, '" TipoXML="', v_tipoxml, '" CUNE="', v_cune,
    '" EncripCUNE="CUNE-SHA384" FechaGen="', v_fecgen, '" HoraGen="', v_horgen,
    '" PeriodoNomina="', IF(v_frec = 'Quincenal', '4', '5'), '" TipoMoneda="COP"/>',
    '<Empleador RazonSocial="', teskalfxml(v_emp_nom), '" NIT="', v_emp_nit, '" DV="', v_emp_dv,
    '" Pais="CO" DepartamentoEstado="', v_emp_dep, '" MunicipioCiudad="', v_emp_mun,
    '" Direccion="', teskalfxml(v_emp_dir), '"/>',
    '<Trabajador TipoTrabajador="',
    CASE IFNULL(v_cto, '') WHEN 'A' THEN '12' WHEN 'R' THEN '19' WHEN 'U' THEN '23' ELSE '01' END,
    '" SubTipoTrabajador="00" AltoRiesgoPension="false" TipoDocumento="', teskalfxml(v_t_doc),
    '" NumeroDocumento="', p_nit, '" PrimerApellido="', teskalfxml(v_t_ape1),
    '" SegundoApellido="', teskalfxml(IFNULL(v_t_ape2, '')), '" PrimerNombre="', teskalfxml(v_t_nom1), '"',
    IF(TRIM(IFNULL(v_t_nom2, '')) = '', '', CONCAT(' OtrosNombres="', teskalfxml(v_t_nom2), '"')),
    ' LugarTrabajoPais="CO" LugarTrabajoDepartamentoEstado="', v_t_dep,
    '" LugarTrabajoMunicipioCiudad="', v_t_mun, '" LugarTrabajoDireccion="', teskalfxml(v_t_dir),
    '" SalarioIntegral="', IF(IFNULL(v_integral, 0) = 1, 'true', 'false'), '" TipoContrato="',
    CASE IFNULL(v_cto, '') WHEN 'F' THEN '1' WHEN 'O' THEN '3' WHEN 'A' THEN '4' WHEN 'R' THEN '4'
                           WHEN 'P' THEN '5' WHEN 'U' THEN '5' ELSE '2' END,
    '" Sueldo="', CAST(IFNULL(v_sueldo, 0) AS DECIMAL(20,2)), '" CodigoTrabajador="', p_nit, '"/>',
    '<Pago Forma="1" Metodo="', IF(TRIM(IFNULL(v_bco_num, '')) = '', '10', '42'), '"',
    IF(TRIM(IFNULL(v_bco_num, '')) = '', '',
       CONCAT(' Banco="', teskalfxml(v_banco), '" TipoCuenta="',
              IF(v_bco_tip = 'C', 'Corriente', 'Ahorros'), '" NumeroCuenta="', teskalfxml(v_bco_num), '"')),
    '/>',
    '<FechasPagos><FechaPago>', v_fecha, '</FechaPago></FechasPagos>',
    -- The days paid as worked: a vacation's days go under Vacaciones only.
    '<Devengados><Basico DiasTrabajados="', v_dias_basico, '" SueldoTrabajado="',
    v_basico, '"/>',
    IF(v_transp = 0, '', CONCAT('<Transporte AuxilioTransporte="', v_transp, '"/>')),
    IF(v_hed IS NULL, '', CONCAT('<HEDs>', v_hed, '</HEDs>')),
    IF(v_hen IS NULL, '', CONCAT('<HENs>', v_hen, '</HENs>')),
    IF(v_hrn IS NULL, '', CONCAT('<HRNs>', v_hrn, '</HRNs>')),
    IF(v_heddf IS NULL, '', CONCAT('<HEDDFs>', v_heddf, '</HEDDFs>')),
    IF(v_hrddf IS NULL, '', CONCAT('<HRDDFs>', v_hrddf, '</HRDDFs>')),
    IF(v_hendf IS NULL, '', CONCAT('<HENDFs>', v_hendf, '</HENDFs>')),
    IF(v_hrndf IS NULL, '', CONCAT('<HRNDFs>', v_hrndf, '</HRNDFs>')),
    IF(v_vac IS NULL, '', CONCAT('<Vacaciones>', v_vac, '</Vacaciones>')),
    IF(v_prima = 0, '', CONCAT('<Primas Cantidad="', v_dias_prima, '" Pago="', v_prima, '"/>')),
    IF(v_inc IS NULL, '', CONCAT('<Incapacidades>', v_inc, '</Incapacidades>')),
    IF(v_lmp IS NULL, '', CONCAT('<Licencias>', v_lmp, '</Licencias>')),
    IF(v_otros IS NULL, '', CONCAT('<OtrosConceptos>', v_otros, '</OtrosConceptos>')),
    '</Devengados>',
    '<Deducciones><Salud Porcentaje="', CAST(v_sal_pct AS DECIMAL(8,2)), '" Deduccion="', v_salud,
    '"/><FondoPension Porcentaje="', CAST(v_pen_pct AS DECIMAL(8,2)), '" Deduccion="', v_pension, '"/>',
    IF(v_fsp = 0, '',
       CONCAT('<FondoSP Porcentaje="',
              CAST(IF(v_salud > 0, v_fsp * v_sal_pct / v_salud, 0) AS DECIMAL(8,2)),
              '" DeduccionSP="', v_fsp, '"/>')),
    IF(v_otrasded IS NULL, '', CONCAT('<OtrasDeducciones>', v_otrasded, '</OtrasDeducciones>')),
    IF(v_rtf = 0, '', CONCAT('<RetencionFuente>', v_rtf, '</RetencionFuente>')),
    IF(v_deuda = 0, '', CONCAT('<Deuda>', v_deuda, '</Deuda>')),
    '</Deducciones>',
    '<DevengadosTotal>', v_dev, '</DevengadosTotal><DeduccionesTotal>', v_ded,
    '</DeduccionesTotal><ComprobanteTotal>', CAST(v_dev - v_ded AS DECIMAL(20,2)), '</ComprobanteTotal>');
  IF p_ajuste = 0 THEN
    SET v_xml = CONCAT(
      '<?xml version="1.0" encoding="UTF-8"?>',
      '<NominaIndividual xmlns="dian:gov:co:facturaelectronica:NominaIndividual" ',
      'xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2" ',
      'xmlns:ds="http://www.w3.org/2000/09/xmldsig#" SchemaLocation="">',
      '<ext:UBLExtensions></ext:UBLExtensions>', v_cuerpo, '</NominaIndividual>');
  ELSE
    SET v_xml = CONCAT(
      '<?xml version="1.0" encoding="UTF-8"?>',
      '<NominaIndividualDeAjuste xmlns="dian:gov:co:facturaelectronica:NominaIndividualDeAjuste" ',
      'xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2" ',
      'xmlns:ds="http://www.w3.org/2000/09/xmldsig#" SchemaLocation="">',
      '<ext:UBLExtensions></ext:UBLExtensions><TipoNota>1</TipoNota><Reemplazar>',
      '<ReemplazandoPredecesor NumeroPred="', teskalfxml(v_pred_num), '" CUNEPred="', v_pred_cune,
      '" FechaGenPred="', v_pred_fec, '"/>', v_cuerpo, '</Reemplazar></NominaIndividualDeAjuste>');
  END IF;
  -- A value missing (the company's check digit, the replaced document's
  -- date) leaves no XML: refused, never stored as built.
  IF v_xml IS NULL THEN
    SET v_msg = CONCAT('No se pudo generar el XML del empleado ', p_nit,
                       ': faltan datos de la empresa, del empleado o del documento que reemplaza');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  CALL sp_fe_xml(v_fe, v_xml, v_cune, v_qr, v_archivo, '.png', v_ahora, NULL, NULL, NULL);
END;

-- The documents of header p_cab for its employee p_empleado, or for all of
-- them (0): refused, changing nothing, while any of its records was accepted
-- by the authority (its correction is the adjustment); cab_electronica 1
-- afterwards. p_ultimo is not read; p_pin is the payroll software's PIN.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlnom(IN p_empresa INT UNSIGNED, IN p_cab INT UNSIGNED,
                                            IN p_empleado BIGINT UNSIGNED, IN p_ultimo BIGINT UNSIGNED,
                                            IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fin BOOLEAN DEFAULT FALSE;
  DECLARE v_nit BIGINT UNSIGNED;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_msg VARCHAR(300);
  DECLARE c_empleados CURSOR FOR
    SELECT DISTINCT det_nitempl FROM nom_liqempl_det
     WHERE cab_id = p_cab AND (IFNULL(p_empleado, 0) = 0 OR det_nitempl = p_empleado)
     ORDER BY det_nitempl;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = TRUE;
  -- The header locked first: two builds of one document wait for each other
  -- here, holding nothing else.
  SELECT COUNT(*) INTO v_n FROM nom_liqempl_cab
   WHERE cab_id = p_cab AND empresa = p_empresa FOR UPDATE;
  IF v_n = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La liquidación de nómina no existe en la empresa';
  END IF;
  SET v_n = 0;
  SELECT CONCAT('El documento ', f.fe_tip, ' ', f.fe_num, ' del empleado ', f.fe_nit,
                ' ya fue aceptado por la DIAN: corríjalo con la nómina electrónica de ajuste')
    INTO v_msg
    FROM movinv_cab_fe f
   WHERE f.cab_id = p_cab AND f.fe_origen = 'nom' AND f.fe_dian_ok = 1
     AND (IFNULL(p_empleado, 0) = 0 OR f.fe_nit = p_empleado)
   ORDER BY f.id LIMIT 1;
  IF v_msg IS NOT NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  SET v_fin = FALSE;
  OPEN c_empleados;
  lectura: LOOP
    FETCH c_empleados INTO v_nit;
    IF v_fin THEN LEAVE lectura; END IF;
    CALL sp_fe_genxmlnom_empleado(p_empresa, p_cab, v_nit, 0, p_pin);
    SET v_n = v_n + 1;
    SET v_fin = FALSE;
  END LOOP;
  CLOSE c_empleados;
  IF v_n = 0 THEN
    SET v_msg = IF(IFNULL(p_empleado, 0) = 0, 'La liquidación no tiene empleados',
                   CONCAT('El empleado ', p_empleado, ' no tiene líneas en la liquidación'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  UPDATE nom_liqempl_cab SET cab_electronica = 1 WHERE cab_id = p_cab;
END;

-- The adjustment of employee p_empleado's document of header p_cab: the
-- employee's present lines become the adjustment copy (nom_liqempl_detaj,
-- an earlier copy replaced), then the NominaIndividualDeAjuste that replaces
-- the employee's latest document. Only on a header whose XML exists; p_pin
-- is the payroll software's PIN.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlnomaj(IN p_empresa INT UNSIGNED, IN p_cab INT UNSIGNED,
                                              IN p_empleado BIGINT UNSIGNED, IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_n INT DEFAULT 0;
  -- The header locked first, as sp_fe_genxmlnom takes it.
  SELECT COUNT(*) INTO v_n FROM nom_liqempl_cab
   WHERE cab_id = p_cab AND empresa = p_empresa AND cab_electronica = 1 FOR UPDATE;
  IF v_n = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nómina Electrónica NO ha sido generada';
  END IF;
  DELETE FROM nom_liqempl_detaj WHERE cab_id = p_cab AND det_nitempl = p_empleado;
  INSERT INTO nom_liqempl_detaj (cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto,
                                 det_suc, det_cenc, det_basico, det_conc, det_tmov, det_fecini,
                                 det_fecfin, det_dias, det_can, det_valun, det_valtot, det_recargo,
                                 det_pctrec)
  SELECT cab_id, det_nitempl, det_nitbenef, det_fecingreso, det_tipocto, det_suc, det_cenc,
         det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias, det_can, det_valun,
         det_valtot, det_recargo, det_pctrec
    FROM nom_liqempl_det
   WHERE cab_id = p_cab AND det_nitempl = p_empleado
   ORDER BY det_id;
  CALL sp_fe_genxmlnom_empleado(p_empresa, p_cab, p_empleado, 1, p_pin);
END;
