-- A credit note of this month on the demo's electronic invoice FV 990000000:
-- one of the two "PA-001" returned. Its number in the registry, as the save
-- writes it, and the invoice it corrects; its electronic record not yet
-- processed, so the desk builds, signs and sends it. The simulated tax
-- authority holds the demo's software with the PIN of its settings, which
-- it recomputes the note's CUDE with.
SET @nota_anio = YEAR(CURDATE());
SET @nota_mes = DATE_FORMAT(CURDATE(), '%Y-%m-01');
SET @nota_sql = CONCAT(
  'INSERT INTO movinv_cab_', @nota_anio,
  ' (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, cab_cen,',
  ' cab_zon, cab_ven, crea_usuario, crea_fecha) VALUES',
  ' (9301, 1, ''NC'', ''2'', ?, ''16:20:00'', 900321457, ''Activo'', ''BOGOT'', ''20'',',
  '  ''NORTE'', 80234561, ''demo'', NOW())');
PREPARE nota_st FROM @nota_sql;
EXECUTE nota_st USING @nota_mes;
DEALLOCATE PREPARE nota_st;

SET @nota_sql = CONCAT(
  'INSERT INTO movinv_det_', @nota_anio,
  ' (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_poriva,',
  ' det_codiva, det_inciva) VALUES (9301, 9301, ''PA-001'', 1, 1, 16500, 16500, 19, ''19'', 0)');
PREPARE nota_st FROM @nota_sql;
EXECUTE nota_st;
DEALLOCATE PREPARE nota_st;

SET @nota_sql = CONCAT(
  'INSERT INTO movinv_ven_', @nota_anio,
  ' (ven_id, cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, ven_total,',
  ' ven_desc_val, ven_baseimp, ven_iva_val) VALUES',
  ' (9301, 9301, 9301, ''PA-001'', 1, 23900, 23900, 23900, 0, 23900, 4541)');
PREPARE nota_st FROM @nota_sql;
EXECUTE nota_st;
DEALLOCATE PREPARE nota_st;

INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec, fac_zona,
                                 fac_vendedor, fac_suc, fac_cen)
VALUES (1, @nota_anio, 9301, 'NC', '2', @nota_mes, 'NORTE', 80234561, 'BOGOT', '20'),
       (1, @nota_anio, 9301, 'FV', '990000000', @nota_mes, 'NORTE', 80234561, 'BOGOT', '20');
UPDATE movinv_rel_facturas SET ffac = fac_fec WHERE ffac IS NULL;
-- What the note returned, kept on the invoice's units as its save keeps it.
CALL sp_kernel_marcar_devuelto(1, @nota_anio, 9301, 1);

INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, img_nom, pdf_nom, fe_cufe,
                           fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, fe_qr_ok, fe_pdf_ok,
                           fe_mail_ok, fe_final)
VALUES (1, @nota_anio, 9301, 'nc09000321457000000000002.xml', 'nc09000321457000000000002.png',
        'nc09000321457000000000002.pdf', '', 0, 0, 0, 0, 0, 0, 0, '');

UPDATE mae_comprobantes SET com_prox = GREATEST(com_prox, 3) WHERE empresa = 1 AND com_cod = 'NC';

INSERT INTO fe_autoridad_software (nit, sw_id, sw_pin)
SELECT e.nit, f.fe_sw_id, f.fe_sw_pin
  FROM empresas e
  JOIN fe_config f ON f.empresa = e.cod
 WHERE e.cod = 1;
