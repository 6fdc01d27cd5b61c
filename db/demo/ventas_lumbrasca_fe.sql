-- The office-equipment rental (company 12) bills its contracts electronically,
-- as the demo company invoices: its contract type FC takes the authority's
-- test resolution (prefix SETL, its range and technical key), the company the
-- demo's electronic settings (the stand-in in its test environment, the
-- software's id and PIN, its own mailbox) with a signing certificate of its
-- own (db/demo/firma_demo_lumen.p12, serialNumber its NIT, issued by the same
-- test authority: the authority takes only the issuer's own signature), and
-- the authority's stand-in holds the resolution and the software for the
-- rental's tax id.
UPDATE mae_comprobantes
   SET com_fac_res = '18760000012', com_fac_pref = 'SETL', com_fac_fec = 20190119,
       com_fac_ven = 20990119, com_fac_ini = 1, com_fac_fin = 500000,
       com_fe_cltec = 'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c', com_plantillaf = 'COMFAC'
 WHERE empresa = 12 AND com_cod = 'FC';

INSERT IGNORE INTO fe_config (empresa, fe_sw_nom, fe_sw_id, fe_sw_pin, fe_sw_amb, fe_sw_amb_nom,
                              fe_cert_ruta, fe_cert_pwdpri, fe_mail_user, fe_espera_firma,
                              fe_espera_dian, fe_espera_mail, fe_sw_url)
SELECT 12, fe_sw_nom, fe_sw_id, fe_sw_pin, fe_sw_amb, fe_sw_amb_nom,
       CONCAT(@demo_carpeta, '/firma_demo_lumen.p12'), fe_cert_pwdpri,
       'contratos@lumenalquiler.com.co', fe_espera_firma, fe_espera_dian, fe_espera_mail, fe_sw_url
  FROM fe_config
 WHERE empresa = 1;

INSERT INTO fe_rangos (empresa, ResolutionNumber, ResolutionDate, Prefix, FromNumber, ToNumber,
                       ValidDateFrom, ValidDateTo, TechnicalKey)
VALUES (12, '18760000012', '2019-01-19', 'SETL', 1, 500000, '2019-01-19', '2099-01-19',
        'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c');

INSERT INTO fe_autoridad_rangos (nit, ResolutionNumber, ResolutionDate, Prefix, FromNumber,
                                 ToNumber, ValidDateFrom, ValidDateTo, TechnicalKey)
SELECT e.nit, r.ResolutionNumber, r.ResolutionDate, r.Prefix, r.FromNumber, r.ToNumber,
       r.ValidDateFrom, r.ValidDateTo, r.TechnicalKey
  FROM fe_rangos r
  JOIN empresas e ON e.cod = r.empresa
 WHERE r.empresa = 12;

INSERT INTO fe_autoridad_software (nit, sw_id, sw_pin)
SELECT e.nit, f.fe_sw_id, f.fe_sw_pin
  FROM empresas e
  JOIN fe_config f ON f.empresa = e.cod
 WHERE e.cod = 12;
