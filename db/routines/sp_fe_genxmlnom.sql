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

-- The refusal of an employee's document its builder could not make, raised
-- where the document's XML would be: the month's records are written by the
-- statement that builds them. p_sin_tercero: the worker is not in the third
-- parties' master; else a value is missing.
CREATE OR REPLACE FUNCTION fn_fe_sin_xml_nom(p_nit BIGINT UNSIGNED, p_sin_tercero BOOLEAN)
  RETURNS MEDIUMTEXT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_msg VARCHAR(300) DEFAULT IF(
    p_sin_tercero, CONCAT('El empleado ', p_nit, ' no existe en el maestro de terceros'),
    CONCAT('No se pudo generar el XML del empleado ', p_nit,
           ': faltan datos de la empresa, del empleado o del documento que reemplaza'));
  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  -- the server asks a function for a RETURN, which the signal never reaches
  RETURN NULL;
END;

-- The documents of header p_cab of its employee p_nit, or of all its
-- employees (0), in one pass of set statements: p_ajuste 0 the individual
-- payroll from the header's lines (each employee's latest record rebuilt,
-- with its number, while the authority has not accepted it; the employees
-- without one get new records numbered in one block, by tax id), 1 the
-- adjustment of employee p_nit from the adjustment copy (nom_liqempl_detaj),
-- replacing the employee's latest document: a new record and number of the
-- adjustment type, or the adjustment not yet accepted rebuilt in its own.
-- p_pin is the payroll software's PIN its CUNE and security code are hashed
-- from. The month's records are written by the statement that builds them,
-- the new ones inserted and those that exist rebuilt: handed to a writer as
-- a batch, the month's 5 MB of XML were written to a work table and read
-- again under the writer's checks of what the session had put in it.
--
-- It runs as its definer, so that sessions need not write movinv_cab_fe, for
-- one holding the payroll right in the company (fn_fe_derecho_nomina), on a
-- header of the company; everything it writes it builds from the stored
-- rows, numbered by the block it takes (sp_fe_numeros_nom). A record the
-- authority accepted is never built again. Whole or nothing, inside its
-- caller's transaction, which it never commits.
CREATE OR REPLACE PROCEDURE sp_fe_genxmlnom_empleado(IN p_empresa INT UNSIGNED,
                                                     IN p_cab INT UNSIGNED,
                                                     IN p_nit BIGINT UNSIGNED,
                                                     IN p_ajuste TINYINT,
                                                     IN p_pin VARCHAR(512))
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_ahora DATETIME DEFAULT CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00');
  -- the records' stamp, read once: a stored function's call a row cost a
  -- fifth of their insert
  DECLARE v_creado DATETIME DEFAULT teskalf_hora_legal();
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
  -- the employees' records the build would write again that the authority accepted
  DECLARE v_aceptados INT DEFAULT 0;
  DECLARE v_tipo VARCHAR(5);
  DECLARE v_consec BIGINT UNSIGNED;
  DECLARE v_nuevos INT DEFAULT 0;
  DECLARE v_pred_num VARCHAR(40);
  DECLARE v_pred_cune VARCHAR(200);
  DECLARE v_pred_fec DATE;
  DECLARE v_sw_id VARCHAR(512);
  DECLARE v_amb CHAR(1);
  DECLARE v_emp_nom, v_emp_dir TEXT;
  -- the same texts as XML, once a month, not once a document
  DECLARE v_emp_nom_xml, v_emp_dir_xml, v_sw_id_xml TEXT;
  DECLARE v_emp_nit VARCHAR(20);
  DECLARE v_emp_dv VARCHAR(2);
  DECLARE v_emp_dep VARCHAR(2);
  DECLARE v_emp_mun VARCHAR(5);
  DECLARE v_sal_pct, v_pen_pct DECIMAL(8,4);
  -- the texts every document begins and ends with, and its QR text's before its CUNE
  DECLARE v_xml_ini, v_xml_fin, v_qr TEXT;
  DECLARE v_msg VARCHAR(300);
  -- A look-up that finds nothing leaves its variables NULL, checked below.
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_genxmlnom THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_genxmlnom;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_genxmlnom = FALSE;
    SET @k_fe_genxmlnom = TRUE;
    SAVEPOINT k_fe_genxmlnom;
  END;

  IF NOT fn_fe_derecho_nomina(p_empresa) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para generar la nómina electrónica de la empresa';
  END IF;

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

  -- The records: the documents kept while not accepted, or new ones.
  IF p_ajuste = 0 THEN
    IF p_nit <> 0 AND NOT EXISTS (SELECT 1 FROM nom_liqempl_det
                                   WHERE cab_id = p_cab AND det_nitempl = p_nit) THEN
      SET v_msg = CONCAT('El empleado ', p_nit, ' no tiene líneas en la liquidación');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    -- each employee's record (the latest) looked for once an employee, not
    -- once a line; the worker in the third parties' master is the build's
    SELECT COUNT(*) - COUNT(f.nit), IFNULL(SUM(fn_fe_aceptado(r.fe_dian_ok, r.fe_final)), 0)
      INTO v_nuevos, v_aceptados
      FROM (SELECT DISTINCT det_nitempl AS nit FROM nom_liqempl_det
             WHERE cab_id = p_cab AND (p_nit = 0 OR det_nitempl = p_nit)) d
      LEFT JOIN (SELECT fe_nit AS nit, MAX(id) AS fe FROM movinv_cab_fe
                  WHERE cab_id = p_cab AND fe_origen = 'nom' AND fe_nom_tipo = '102'
                  GROUP BY fe_nit) f
        ON f.nit = d.nit
      LEFT JOIN movinv_cab_fe r ON r.id = f.fe;
  ELSE
    SELECT id, fe_nom_tipo, fn_fe_aceptado(fe_dian_ok, fe_final),
           fn_fe_aceptado(fe_dian_ok, fe_final)
      INTO v_pred, v_pred_tipo, v_pred_ok, v_aceptados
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
    ELSE
      SET v_nuevos = 1, v_aceptados = 0;
    END IF;
    SELECT CONCAT(IFNULL(t.com_fac_pref, ''), f.fe_num), f.fe_cufe, DATE(f.fe_nom_fecgen)
      INTO v_pred_num, v_pred_cune, v_pred_fec
      FROM movinv_cab_fe f
      LEFT JOIN mae_comprobantes t ON t.empresa = p_empresa AND t.com_cod = f.fe_tip
     WHERE f.id = v_pred;
  END IF;
  IF v_nuevos > 0 THEN
    SELECT MIN(com_cod) INTO v_tipo FROM mae_comprobantes
     WHERE empresa = p_empresa AND IF(p_ajuste = 1, com_nom_aj, com_nom_liq) = 1;
    IF v_tipo IS NULL THEN
      SET v_msg = IF(p_ajuste = 1,
                     'La empresa no tiene tipo de comprobante de ajuste de nómina electrónica',
                     'La empresa no tiene tipo de comprobante de nómina electrónica');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF p_ajuste = 0 THEN
      -- numbered in the employees' order, as the authority receives them;
      -- their records are written whole with their XML below
      CALL sp_fe_numeros_nom(p_empresa, v_tipo, v_nuevos, v_consec);
    ELSE
      CALL sp_fe_numero_nom(p_empresa, v_tipo, v_consec);
      CALL sp_fe_registro(p_empresa, v_ano, p_cab, 'nom', v_tipo, v_consec, p_nit, v_tipoxml,
                          v_pred, NULL, NULL, NULL, NOW(), v_fe);
    END IF;
  END IF;

  -- The employer, its percentages.
  SELECT nombre, CAST(nit AS CHAR), CAST(dv AS CHAR), LPAD(IFNULL(departamento, ''), 2, '0'),
         CONCAT(LPAD(IFNULL(departamento, ''), 2, '0'), LPAD(IFNULL(municipio, ''), 3, '0')),
         IFNULL(direccion, '')
    INTO v_emp_nom, v_emp_nit, v_emp_dv, v_emp_dep, v_emp_mun, v_emp_dir
    FROM vempresas WHERE cod = p_empresa;
  SELECT IFNULL(MAX(ss_sal2), 4), IFNULL(MAX(ss_pen2), 4) INTO v_sal_pct, v_pen_pct
    FROM nom_fijos WHERE empresa = p_empresa AND ano = v_ano;
  SET v_emp_nom_xml = teskalfxml(v_emp_nom), v_emp_dir_xml = teskalfxml(v_emp_dir),
      v_sw_id_xml = teskalfxml(v_sw_id);

  IF v_aceptados > 0 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'El documento electrónico ya fue aceptado por la DIAN: no se genera de nuevo';
  END IF;

  -- An employee's lines of one element as one text, whatever the session's
  -- limit of an aggregate.
  IF @@session.group_concat_max_len < 1073741824 THEN
    SET SESSION group_concat_max_len = 1073741824;
  END IF;
  -- Each employee's XML, CUNE, QR text and file names. The elements keep the
  -- lines' three decimals; the totals are hashed into the CUNE with two, so
  -- they are rounded to cents as the annex writes them. A value missing (the
  -- company's check digit, the replaced document's date, a worker's place)
  -- leaves no XML: refused, never stored as built, as is a worker missing
  -- from the third parties' master (fn_fe_sin_xml_nom). A
  -- new record is inserted, in the order of the third parties, dated as
  -- sp_fe_registro dates its records; one that exists (its id given) keeps
  -- its type, number, worker and date and starts again from the signature
  -- (its PDF's flag kept), as sp_fe_xml leaves one it built. Each level is worked out
  -- once (not merged into the next, which would hash and build every text
  -- again for each use of it: six times slower at 2,000 employees). The
  -- document's text is made straight from the level of its CUNE, its fixed
  -- beginning and end before the statement: each level more wrote the
  -- month's texts to a work table on disk and read them back. The CUNE and
  -- the software's security code are teskalfcune's and teskalfscnom's
  -- hashes written out: a stored function's call costs more than its hash
  -- (a tenth of the statement at 2,000 employees).
  SET v_qr = CONCAT(IF(v_amb = '1', 'https://catalogo-vpfe.dian.gov.co',
                       'https://catalogo-vpfe-hab.dian.gov.co'),
                    '/document/searchqr?documentkey=');
  IF p_ajuste = 0 THEN
    SET v_xml_ini = CONCAT(
          '<?xml version="1.0" encoding="UTF-8"?>',
          '<NominaIndividual xmlns="dian:gov:co:facturaelectronica:NominaIndividual" ',
          'xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2" ',
          'xmlns:ds="http://www.w3.org/2000/09/xmldsig#" SchemaLocation="">',
          '<ext:UBLExtensions></ext:UBLExtensions>'),
        v_xml_fin = '</NominaIndividual>';
  ELSE
    SET v_xml_ini = CONCAT(
          '<?xml version="1.0" encoding="UTF-8"?>',
          '<NominaIndividualDeAjuste xmlns="dian:gov:co:facturaelectronica:NominaIndividualDeAjuste" ',
          'xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2" ',
          'xmlns:ds="http://www.w3.org/2000/09/xmldsig#" SchemaLocation="">',
          '<ext:UBLExtensions></ext:UBLExtensions><TipoNota>1</TipoNota><Reemplazar>',
          '<ReemplazandoPredecesor NumeroPred="', teskalfxml(v_pred_num), '" CUNEPred="',
          v_pred_cune, '" FechaGenPred="', v_pred_fec, '"/>'),
        v_xml_fin = '</Reemplazar></NominaIndividualDeAjuste>';
  END IF;
  SET STATEMENT optimizer_switch = 'derived_merge=off' FOR
  INSERT INTO movinv_cab_fe (id, empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit,
                             fe_nom_tipo, crea_fecha, fe_xml, fe_xml_ok, fe_cufe, fe_qr_txt,
                             img_nom, pdf_nom, fe_xml_nom, fe_nom_fecgen, fe_xml_firmado,
                             fe_contenedor, fe_firma_ok, fe_zip_ok, fe_dian_ok, fe_qr_ok,
                             fe_pdf_ok, fe_mail_ok, fe_dian_ok_consulta, fe_dian_resp_envio,
                             fe_dian_resp_consulta, fe_dian_trackid, fe_app_response, fe_final)
      SELECT y.fe, p_empresa, v_ano, p_cab, 'nom', y.tipo, y.num, y.nit, v_tipoxml, v_creado,
             IF(y.t_ape1 IS NULL, fn_fe_sin_xml_nom(y.nit, TRUE), IFNULL(CONCAT(v_xml_ini,
             CONCAT(
               '<Periodo FechaIngreso="', IFNULL(y.ingreso, v_ini), '"',
               IF(y.retiro IS NULL, '', CONCAT(' FechaRetiro="', y.retiro, '"')),
               ' FechaLiquidacionInicio="', v_ini, '" FechaLiquidacionFin="', v_fin,
               '" TiempoLaborado="', GREATEST(DATEDIFF(v_fin, IFNULL(y.ingreso, v_ini)) + 1, 0),
               '" FechaGen="', v_fecgen, '"/>',
               '<NumeroSecuenciaXML CodigoTrabajador="', y.nit, '" Prefijo="',
               IF(y.marcas, teskalfxml(y.pref), IFNULL(y.pref, '')), '" Consecutivo="', y.num,
               '" Numero="', IF(y.marcas, teskalfxml(y.numero), IFNULL(y.numero, '')), '"/>',
               '<LugarGeneracionXML Pais="CO" DepartamentoEstado="', v_emp_dep, '" MunicipioCiudad="',
               v_emp_mun, '" Idioma="es"/>',
               '<ProveedorXML RazonSocial="', v_emp_nom_xml, '" NIT="', v_emp_nit, '" DV="',
               v_emp_dv, '" SoftwareID="', v_sw_id_xml, '" SoftwareSC="',
               LOWER(SHA2(CONCAT(v_sw_id, IFNULL(p_pin, ''), y.numero), 384)), '"/>',
               '<CodigoQR>', v_qr, y.cune, '</CodigoQR>',
               '<InformacionGeneral Version="V1.0: ',
               IF(p_ajuste = 1, 'Nota de Ajuste de Documento Soporte de Pago de Nómina Electrónica',
                  'Documento Soporte de Pago de Nómina Electrónica'),
               '" Ambiente="', v_amb, '" TipoXML="', v_tipoxml, '" CUNE="', y.cune,
               '" EncripCUNE="CUNE-SHA384" FechaGen="', v_fecgen, '" HoraGen="', v_horgen,
               '" PeriodoNomina="', IF(v_frec = 'Quincenal', '4', '5'), '" TipoMoneda="COP"/>',
               '<Empleador RazonSocial="', v_emp_nom_xml, '" NIT="', v_emp_nit, '" DV="',
               v_emp_dv, '" Pais="CO" DepartamentoEstado="', v_emp_dep, '" MunicipioCiudad="',
               v_emp_mun, '" Direccion="', v_emp_dir_xml, '"/>',
               '<Trabajador TipoTrabajador="',
               CASE IFNULL(y.cto, '') WHEN 'A' THEN '12' WHEN 'R' THEN '19' WHEN 'U' THEN '23'
                                      ELSE '01' END,
               '" SubTipoTrabajador="00" AltoRiesgoPension="false" TipoDocumento="',
               IF(y.marcas, teskalfxml(y.t_doc), IFNULL(y.t_doc, '')), '" NumeroDocumento="', y.nit,
               '" PrimerApellido="', IF(y.marcas, teskalfxml(y.t_ape1), IFNULL(y.t_ape1, '')),
               '" SegundoApellido="', IF(y.marcas, teskalfxml(y.t_ape2), IFNULL(y.t_ape2, '')),
               '" PrimerNombre="', IF(y.marcas, teskalfxml(y.t_nom1), IFNULL(y.t_nom1, '')), '"',
               IF(TRIM(IFNULL(y.t_nom2, '')) = '', '',
                  CONCAT(' OtrosNombres="', IF(y.marcas, teskalfxml(y.t_nom2), IFNULL(y.t_nom2, '')),
                         '"')),
               ' LugarTrabajoPais="CO" LugarTrabajoDepartamentoEstado="', y.t_dep,
               '" LugarTrabajoMunicipioCiudad="', y.t_mun, '" LugarTrabajoDireccion="',
               IF(y.marcas, teskalfxml(y.t_dir), IFNULL(y.t_dir, '')), '" SalarioIntegral="',
               IF(IFNULL(y.integral, 0) = 1, 'true', 'false'), '" TipoContrato="',
               CASE IFNULL(y.cto, '') WHEN 'F' THEN '1' WHEN 'O' THEN '3' WHEN 'A' THEN '4'
                                      WHEN 'R' THEN '4' WHEN 'P' THEN '5' WHEN 'U' THEN '5'
                                      ELSE '2' END,
               '" Sueldo="', CAST(IFNULL(y.sueldo, 0) AS DECIMAL(20,2)), '" CodigoTrabajador="',
               y.nit, '"/>',
               '<Pago Forma="1" Metodo="', IF(TRIM(IFNULL(y.bco_num, '')) = '', '10', '42'), '"',
               IF(TRIM(IFNULL(y.bco_num, '')) = '', '',
                  CONCAT(' Banco="', IF(y.marcas, teskalfxml(y.banco), IFNULL(y.banco, '')),
                         '" TipoCuenta="',
                         IF(y.bco_tip = 'C', 'Corriente', 'Ahorros'), '" NumeroCuenta="',
                         IF(y.marcas, teskalfxml(y.bco_num), IFNULL(y.bco_num, '')), '"')),
               '/>',
               '<FechasPagos><FechaPago>', v_fecha, '</FechaPago></FechasPagos>',
               -- The days paid as worked: a vacation's days go under Vacaciones only.
               '<Devengados><Basico DiasTrabajados="', y.dias_basico, '" SueldoTrabajado="',
               y.basico, '"/>',
               IF(y.transp = 0, '', CONCAT('<Transporte AuxilioTransporte="', y.transp, '"/>')),
               IF(y.hed IS NULL, '', CONCAT('<HEDs>', y.hed, '</HEDs>')),
               IF(y.hen IS NULL, '', CONCAT('<HENs>', y.hen, '</HENs>')),
               IF(y.hrn IS NULL, '', CONCAT('<HRNs>', y.hrn, '</HRNs>')),
               IF(y.heddf IS NULL, '', CONCAT('<HEDDFs>', y.heddf, '</HEDDFs>')),
               IF(y.hrddf IS NULL, '', CONCAT('<HRDDFs>', y.hrddf, '</HRDDFs>')),
               IF(y.hendf IS NULL, '', CONCAT('<HENDFs>', y.hendf, '</HENDFs>')),
               IF(y.hrndf IS NULL, '', CONCAT('<HRNDFs>', y.hrndf, '</HRNDFs>')),
               IF(y.vac IS NULL, '', CONCAT('<Vacaciones>', y.vac, '</Vacaciones>')),
               IF(y.prima = 0, '', CONCAT('<Primas Cantidad="', y.dias_prima, '" Pago="', y.prima,
                                          '"/>')),
               IF(y.inc IS NULL, '', CONCAT('<Incapacidades>', y.inc, '</Incapacidades>')),
               IF(y.lmp IS NULL, '', CONCAT('<Licencias>', y.lmp, '</Licencias>')),
               IF(y.otros IS NULL, '', CONCAT('<OtrosConceptos>', y.otros, '</OtrosConceptos>')),
               '</Devengados>',
               '<Deducciones><Salud Porcentaje="', CAST(v_sal_pct AS DECIMAL(8,2)), '" Deduccion="',
               y.salud, '"/><FondoPension Porcentaje="', CAST(v_pen_pct AS DECIMAL(8,2)),
               '" Deduccion="', y.pension, '"/>',
               IF(y.fsp = 0, '',
                  CONCAT('<FondoSP Porcentaje="',
                         CAST(IF(y.salud > 0, y.fsp * v_sal_pct / y.salud, 0) AS DECIMAL(8,2)),
                         '" DeduccionSP="', y.fsp, '"/>')),
               IF(y.otrasded IS NULL, '',
                  CONCAT('<OtrasDeducciones>', y.otrasded, '</OtrasDeducciones>')),
               IF(y.rtf = 0, '', CONCAT('<RetencionFuente>', y.rtf, '</RetencionFuente>')),
               IF(y.deuda = 0, '', CONCAT('<Deuda>', y.deuda, '</Deuda>')),
               '</Deducciones>',
               '<DevengadosTotal>', y.dev, '</DevengadosTotal><DeduccionesTotal>', y.ded,
               '</DeduccionesTotal><ComprobanteTotal>', CAST(y.dev - y.ded AS DECIMAL(20,2)),
               '</ComprobanteTotal>'), v_xml_fin), fn_fe_sin_xml_nom(y.nit, FALSE))),
             1, y.cune, CONCAT(v_qr, y.cune), CONCAT(y.archivo, '.png'), CONCAT(y.archivo, '.pdf'),
             CONCAT(y.archivo, '.xml'), v_ahora, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, '',
             NULL, ''
            FROM (
                  SELECT STRAIGHT_JOIN e.nit, e.fe, IFNULL(r.fe_tip, v_tipo) AS tipo,
                         IFNULL(r.fe_num, CAST(v_consec + e.orden - 1 AS CHAR)) AS num,
                         -- the files' name, as the desk reads the kind from it: "ni", the
                         -- employer's tax id, the type (a document's and its adjustment's
                         -- differ) and the number
                         LOWER(CONCAT('ni', LPAD(v_emp_nit, 10, '0'), IFNULL(r.fe_tip, v_tipo),
                                      LPAD(IFNULL(r.fe_num, CAST(v_consec + e.orden - 1 AS CHAR)),
                                           10, '0'))) AS archivo,
                         IFNULL(c.com_fac_pref, '') AS pref,
                         CONCAT(IFNULL(c.com_fac_pref, ''),
                                IFNULL(r.fe_num, CAST(v_consec + e.orden - 1 AS CHAR))) AS numero,
                         IF(TRIM(t.TER_CLASE_NIT) = '', '13', t.TER_CLASE_NIT) AS t_doc,
                         IF(TRIM(t.TER_1APELLIDO) = '', t.TER_NOMBRE, t.TER_1APELLIDO) AS t_ape1,
                         t.TER_2APELLIDO AS t_ape2,
                         IF(TRIM(t.TER_1NOMBRE) = '', t.TER_NOMBRE, t.TER_1NOMBRE) AS t_nom1,
                         t.TER_2NOMBRE AS t_nom2,
                         IF(TRIM(t.TER_DIR) = '', v_emp_dir, t.TER_DIR) AS t_dir,
                         IF(TRIM(t.TER_DEPTO) = '', v_emp_dep, LPAD(t.TER_DEPTO, 2, '0')) AS t_dep,
                         IF(TRIM(t.TER_DEPTO) = '', v_emp_mun,
                            CONCAT(LPAD(t.TER_DEPTO, 2, '0'), LPAD(t.TER_MUNI, 3, '0'))) AS t_mun,
                         (m.tip_sal = 'I') AS integral, m.val_sal AS sueldo, m.tip_contrato AS cto,
                         m.fec_ini AS ingreso,
                         IF(m.estado = 'R', m.fec_fin, NULL) AS retiro,
                         IF(m.nit IS NULL, NULL, IFNULL(b.nombre, '')) AS banco,
                         m.bco_tip, RTRIM(m.bco_num) AS bco_num,
                         CAST(IFNULL(l.dev, 0) AS DECIMAL(20,2)) AS dev,
                         CAST(IFNULL(l.ded, 0) AS DECIMAL(20,2)) AS ded,
                         CAST(IFNULL(l.basico, 0) AS DECIMAL(20,3)) AS basico,
                         CAST(IFNULL(l.dias_basico, 0) AS SIGNED) AS dias_basico,
                         CAST(IFNULL(l.deuda, 0) AS DECIMAL(20,3)) AS deuda,
                         CAST(IFNULL(l.transp, 0) AS DECIMAL(20,3)) AS transp,
                         CAST(IFNULL(l.prima, 0) AS DECIMAL(20,3)) AS prima,
                         CAST(IFNULL(l.dias_prima, 0) AS SIGNED) AS dias_prima,
                         CAST(IFNULL(l.salud, 0) AS DECIMAL(20,3)) AS salud,
                         CAST(IFNULL(l.pension, 0) AS DECIMAL(20,3)) AS pension,
                         CAST(IFNULL(l.fsp, 0) AS DECIMAL(20,3)) AS fsp,
                         CAST(IFNULL(l.rtf, 0) AS DECIMAL(20,3)) AS rtf,
                         l.hed, l.hen, l.hrn, l.heddf, l.hrddf, l.hendf, l.hrndf, l.vac, l.inc,
                         l.lmp, l.otros, l.otrasded,
                         -- the CUNE, from the expressions of the number and totals above: in
                         -- a level of its own above this one, the rows went to a work table
                         -- with their texts a second time
                         LOWER(SHA2(CONCAT(CONCAT(IFNULL(c.com_fac_pref, ''),
                                                  IFNULL(r.fe_num, CAST(v_consec + e.orden - 1 AS CHAR))),
                                           v_fecgen, v_horgen, CAST(IFNULL(l.dev, 0) AS DECIMAL(20,2)),
                                           CAST(IFNULL(l.ded, 0) AS DECIMAL(20,2)),
                                           CAST(IFNULL(l.dev, 0) AS DECIMAL(20,2))
                                             - CAST(IFNULL(l.ded, 0) AS DECIMAL(20,2)),
                                           v_emp_nit, e.nit, v_tipoxml, IFNULL(p_pin, ''), v_amb),
                                    384)) AS cune,
                         -- whether any of the texts the document's fields come from holds a
                         -- markup character: those without one go as they are, not through a
                         -- call each (escaping a text without one leaves it as it is)
                         CONCAT_WS('', c.com_fac_pref, r.fe_num, t.TER_CLASE_NIT, t.TER_NOMBRE,
                                   t.TER_1APELLIDO, t.TER_2APELLIDO, t.TER_1NOMBRE, t.TER_2NOMBRE,
                                   IF(TRIM(t.TER_DIR) = '', v_emp_dir, t.TER_DIR), b.nombre,
                                   m.bco_num) REGEXP '[&<>"'']' AS marcas
                    -- The lines (the settlement's, or the adjustment copy) by element, a row
                    -- for every employee (an adjustment's copy may hold none), read first
                    -- and each employee's record found from them: looked up by employee, the
                    -- row was read again with all its texts for each (a tenth of the statement).
                    FROM (
                      SELECT x.nit,
                             SUM(IF(c.devengo, d.det_valtot, NULL)) AS dev,
                             SUM(IF(c.deduccion, d.det_valtot, NULL)) AS ded,
                             SUM(IF(c.el = 1, d.det_valtot, NULL)) AS basico,
                             SUM(IF(c.el = 1, d.det_dias, NULL)) AS dias_basico,
                             SUM(IF(c.el = 2, d.det_valtot, NULL)) AS deuda,
                             SUM(IF(c.el = 3, d.det_valtot, NULL)) AS transp,
                             SUM(IF(c.el = 4, d.det_valtot, NULL)) AS prima,
                             SUM(IF(c.el = 4, d.det_dias, NULL)) AS dias_prima,
                             SUM(IF(c.el = 5, d.det_valtot, NULL)) AS salud,
                             SUM(IF(c.el = 6, d.det_valtot, NULL)) AS pension,
                             SUM(IF(c.el = 7, d.det_valtot, NULL)) AS fsp,
                             SUM(IF(c.el = 8, d.det_valtot, NULL)) AS rtf,
                             GROUP_CONCAT(IF(c.el = 9, CONCAT('<HED Cantidad="', d.det_can, '" Porcentaje="', c.pct,
                                                              '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS hed,
                             GROUP_CONCAT(IF(c.el = 10, CONCAT('<HEN Cantidad="', d.det_can, '" Porcentaje="', c.pct,
                                                              '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS hen,
                             GROUP_CONCAT(IF(c.el = 11, CONCAT('<HRN Cantidad="', d.det_can, '" Porcentaje="', c.pct,
                                                              '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS hrn,
                             GROUP_CONCAT(IF(c.el = 12, CONCAT('<HEDDF Cantidad="', d.det_can, '" Porcentaje="', c.pct,
                                                              '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS heddf,
                             GROUP_CONCAT(IF(c.el = 13, CONCAT('<HRDDF Cantidad="', d.det_can, '" Porcentaje="', c.pct,
                                                              '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS hrddf,
                             GROUP_CONCAT(IF(c.el = 14, CONCAT('<HENDF Cantidad="', d.det_can, '" Porcentaje="', c.pct,
                                                              '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS hendf,
                             GROUP_CONCAT(IF(c.el = 15, CONCAT('<HRNDF Cantidad="', d.det_can, '" Porcentaje="', c.pct,
                                                              '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS hrndf,
                             GROUP_CONCAT(IF(c.el = 16,
                                             CONCAT('<VacacionesComunes', IF(d.det_fecini IS NULL, '',
                                                       CONCAT(' FechaInicio="', d.det_fecini, '"')),
                                                    IF(d.det_fecfin IS NULL, '',
                                                       CONCAT(' FechaFin="', d.det_fecfin, '"')),
                                                    ' Cantidad="', GREATEST(d.det_dias, ROUND(d.det_can)),
                                                    '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS vac,
                             GROUP_CONCAT(IF(c.el = 17,
                                             CONCAT('<Incapacidad', IF(d.det_fecini IS NULL, '',
                                                       CONCAT(' FechaInicio="', d.det_fecini, '"')),
                                                    IF(d.det_fecfin IS NULL, '',
                                                       CONCAT(' FechaFin="', d.det_fecfin, '"')),
                                                    ' Cantidad="', GREATEST(d.det_dias, ROUND(d.det_can)),
                                                    '" Tipo="', IF(c.tnom = 'INCAL', '3', '1'),
                                                    '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS inc,
                             GROUP_CONCAT(IF(c.el = 18,
                                             CONCAT('<LicenciaMP', IF(d.det_fecini IS NULL, '',
                                                       CONCAT(' FechaInicio="', d.det_fecini, '"')),
                                                    IF(d.det_fecfin IS NULL, '',
                                                       CONCAT(' FechaFin="', d.det_fecfin, '"')),
                                                    ' Cantidad="', GREATEST(d.det_dias, ROUND(d.det_can)),
                                                    '" Pago="', d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS lmp,
                             GROUP_CONCAT(IF(c.el = 19,
                                             CONCAT('<OtroConcepto DescripcionConcepto="',
                                                    IF(c.marcas, teskalfxml(c.nombre),
                                                       IFNULL(c.nombre, '')), '" ',
                                                    IF(c.valbase > 0, 'ConceptoS', 'ConceptoNS'), '="',
                                                    d.det_valtot, '"/>'), NULL)
                                          ORDER BY d.det_id SEPARATOR '') AS otros,
                             GROUP_CONCAT(IF(c.el = 20,
                                             CONCAT('<OtraDeduccion>', d.det_valtot, '</OtraDeduccion>'),
                                             NULL) ORDER BY d.det_id SEPARATOR '') AS otrasded
                        -- each line with its kind's element, grouped as it is joined: the
                        -- lines with their texts written out as a level of their own were
                        -- read back once an employee
                        FROM (SELECT DISTINCT det_nitempl AS nit FROM nom_liqempl_det
                               WHERE p_ajuste = 0 AND cab_id = p_cab AND (p_nit = 0 OR det_nitempl = p_nit)
                              UNION SELECT p_nit FROM DUAL WHERE p_ajuste = 1) x
                        -- an employee's total line (T) is no element, earning or deduction:
                        -- left out of the lines and their kinds (a seventh of a month's lines)
                        LEFT JOIN ((SELECT det_id, det_nitempl, det_conc, det_tmov, det_fecini,
                                           det_fecfin, det_dias, det_can, det_valtot, det_pctrec
                                      FROM nom_liqempl_det
                                     WHERE p_ajuste = 0 AND cab_id = p_cab
                                       AND (p_nit = 0 OR det_nitempl = p_nit) AND NOT det_tmov <=> 'T'
                                    UNION ALL
                                    SELECT det_id, det_nitempl, det_conc, det_tmov, det_fecini,
                                           det_fecfin, det_dias, det_can, det_valtot, det_pctrec
                                      FROM nom_liqempl_detaj
                                     WHERE p_ajuste = 1 AND cab_id = p_cab AND det_nitempl = p_nit
                                       AND NOT det_tmov <=> 'T') d
                                   -- the element and surcharge of each kind of line (its concept, date and
                                   -- own surcharges) and its concept's fields, worked out once a kind, not
                                   -- once a line; the kinds told apart by the UNION that reads them (a
                                   -- DISTINCT over the lines wrote them all out first)
                                   JOIN (SELECT c.*,
                                                -- a line split by its clock time names its own surcharges;
                                                -- the element as its place in this list, each line's
                                                -- tests in the grouping below a number's, not a text's
                                                FIELD(fn_nom_elemento_fe(c.det_conc, c.det_tmov, k.nconc_tnom,
                                                                         k.nconc_tipo_val, k.nconc_horas_base,
                                                                         IF(c.det_pctrec IS NULL, k.nconc_recargo,
                                                                            c.det_recargo)),
                                                      'Basico', 'Deuda', 'Transporte', 'Primas', 'Salud',
                                                      'FondoPension', 'FondoSP', 'RetencionFuente', 'HED', 'HEN',
                                                      'HRN', 'HEDDF', 'HRDDF', 'HENDF', 'HRNDF', 'VacacionesComunes',
                                                      'Incapacidad', 'LicenciaMP', 'OtroConcepto', 'OtraDeduccion')
                                                  AS el,
                                                (c.det_tmov = 'S') AS devengo, (c.det_tmov = 'R') AS deduccion,
                                                -- the concept's name, escaped as XML where it
                                                -- is used when it holds a markup character: an
                                                -- escaped text (a long one) sent this level and
                                                -- the lines' to work tables on disk
                                                k.nconc_nom AS nombre,
                                                k.nconc_nom REGEXP '[&<>"'']' AS marcas,
                                                IFNULL(k.nconc_ibc, 0) AS valbase, IFNULL(k.nconc_tnom, '') AS tnom,
                                                CAST(IF(c.det_pctrec IS NOT NULL, c.det_pctrec,
                                                        IF(k.nconc_tipo_val = 'H', IFNULL((
                                                  SELECT SUM(CAST(j2.valor AS DECIMAL(8,4)))
                                                    FROM JSON_TABLE(CONCAT('["', REPLACE(k.nconc_recargo, ',', '","'), '"]'),
                                                                    '$[*]' COLUMNS (parametro VARCHAR(80) PATH '$')) j
                                                    JOIN ref_nom_jornada j2 ON j2.parametro = TRIM(j.parametro)
                                                     AND j2.vigencia_desde <= IFNULL(c.det_fecini, v_fin)
                                                     AND (j2.vigencia_hasta IS NULL
                                                          OR j2.vigencia_hasta >= IFNULL(c.det_fecini, v_fin))), 0), 0))
                                                     AS DECIMAL(8,2)) AS pct
                                           FROM (SELECT det_conc, det_tmov, det_fecini, det_pctrec,
                                                        IF(det_pctrec IS NULL, NULL, det_recargo) AS det_recargo
                                                   FROM nom_liqempl_det
                                                  WHERE p_ajuste = 0 AND cab_id = p_cab AND (p_nit = 0 OR det_nitempl = p_nit)
                                                    AND NOT det_tmov <=> 'T'
                                                 UNION
                                                 SELECT det_conc, det_tmov, det_fecini, det_pctrec,
                                                        IF(det_pctrec IS NULL, NULL, det_recargo)
                                                   FROM nom_liqempl_detaj
                                                  WHERE p_ajuste = 1 AND cab_id = p_cab AND det_nitempl = p_nit
                                                    AND NOT det_tmov <=> 'T') c
                                           LEFT JOIN nom_mae_conc k ON k.empresa = p_empresa AND k.nconc_cod = c.det_conc) c
                                     ON c.det_conc <=> d.det_conc AND c.det_tmov <=> d.det_tmov
                                    AND c.det_fecini <=> d.det_fecini AND c.det_pctrec <=> d.det_pctrec
                                    -- a split line's own surcharges read from its row, the only
                                    -- lines whose kind names them: carried in every line of the
                                    -- level, 200 characters a line, they were a tenth of the grouping
                                    AND (c.det_pctrec IS NULL
                                         OR c.det_recargo = IF(p_ajuste = 1,
                                                               (SELECT a.det_recargo FROM nom_liqempl_detaj a
                                                                 WHERE a.det_id = d.det_id),
                                                               (SELECT r.det_recargo FROM nom_liqempl_det r
                                                                 WHERE r.det_id = d.det_id))))
                          ON d.det_nitempl = x.nit
                       GROUP BY x.nit) l
                    -- each employee's record: its latest individual document, or the
                    -- adjustment; an employee without one gets the next number of the
                    -- block by tax id
                    JOIN (SELECT e0.nit, rr.fe,
                                 ROW_NUMBER() OVER (PARTITION BY rr.fe IS NULL ORDER BY e0.nit) AS orden
                            FROM (SELECT DISTINCT det_nitempl AS nit FROM nom_liqempl_det
                                   WHERE p_ajuste = 0 AND cab_id = p_cab
                                     AND (p_nit = 0 OR det_nitempl = p_nit)
                                  UNION SELECT p_nit FROM DUAL WHERE p_ajuste = 1) e0
                            LEFT JOIN (SELECT p_nit AS nit, v_fe AS fe FROM DUAL WHERE p_ajuste = 1
                                       UNION ALL
                                       SELECT g.fe_nit, MAX(g.id) FROM movinv_cab_fe g
                                        WHERE p_ajuste = 0 AND g.cab_id = p_cab AND g.fe_origen = 'nom'
                                          AND g.fe_nom_tipo = '102' AND (p_nit = 0 OR g.fe_nit = p_nit)
                                        GROUP BY g.fe_nit) rr ON rr.nit = e0.nit) e ON e.nit = l.nit
                    LEFT JOIN movinv_cab_fe r ON r.id = e.fe
                    LEFT JOIN mae_comprobantes c
                      ON c.empresa = p_empresa AND c.com_cod = IFNULL(r.fe_tip, v_tipo)
                    LEFT JOIN mae_terceros t ON t.TER_NIT = e.nit
                    LEFT JOIN nom_mae_empleados m ON m.empresa = p_empresa AND m.nit = e.nit
                    LEFT JOIN ref_bancos b ON b.codigo = m.bco_bco) y
   ORDER BY y.nit
  ON DUPLICATE KEY UPDATE fe_xml = VALUES(fe_xml), fe_xml_ok = 1, fe_cufe = VALUES(fe_cufe),
     fe_qr_txt = VALUES(fe_qr_txt), img_nom = VALUES(img_nom), pdf_nom = VALUES(pdf_nom),
     fe_xml_nom = VALUES(fe_xml_nom), fe_nom_fecgen = VALUES(fe_nom_fecgen),
     fe_xml_firmado = NULL, fe_contenedor = NULL, fe_firma_ok = 0, fe_zip_ok = 0, fe_dian_ok = 0,
     fe_qr_ok = 0, fe_mail_ok = 0, fe_dian_ok_consulta = 0,
     fe_dian_resp_envio = NULL, fe_dian_resp_consulta = NULL, fe_dian_trackid = '',
     fe_app_response = NULL, fe_final = '';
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
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_msg VARCHAR(300);
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  -- The header locked first: two builds of one document wait for each other
  -- here, holding nothing else.
  SELECT COUNT(*) INTO v_n FROM nom_liqempl_cab
   WHERE cab_id = p_cab AND empresa = p_empresa FOR UPDATE;
  IF v_n = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La liquidación de nómina no existe en la empresa';
  END IF;
  SELECT CONCAT('El documento ', f.fe_tip, ' ', f.fe_num, ' del empleado ', f.fe_nit,
                ' ya fue aceptado por la DIAN: corríjalo con la nómina electrónica de ajuste')
    INTO v_msg
    FROM movinv_cab_fe f
   WHERE f.cab_id = p_cab AND f.fe_origen = 'nom' AND fn_fe_aceptado(f.fe_dian_ok, f.fe_final)
     AND (IFNULL(p_empleado, 0) = 0 OR f.fe_nit = p_empleado)
   ORDER BY f.id LIMIT 1;
  IF v_msg IS NOT NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  SELECT EXISTS (SELECT 1 FROM nom_liqempl_det
                  WHERE cab_id = p_cab
                    AND (IFNULL(p_empleado, 0) = 0 OR det_nitempl = p_empleado)) INTO v_n;
  IF v_n = 0 THEN
    SET v_msg = IF(IFNULL(p_empleado, 0) = 0, 'La liquidación no tiene empleados',
                   CONCAT('El empleado ', p_empleado, ' no tiene líneas en la liquidación'));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  CALL sp_fe_genxmlnom_empleado(p_empresa, p_cab, IFNULL(p_empleado, 0), 0, p_pin);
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
