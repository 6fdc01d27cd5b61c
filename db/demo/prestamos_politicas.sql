-- The shareholders of the demo company's policies and the instalments of
-- credit 1's refinancing. Four third parties linked as shareholders (link
-- kind 1): "ACCIONISTAS FUNDADORES" splits 60/40 between the first two,
-- "INVERSIONES DEL VALLE" 50/30/20 among the other three. The refinancing
-- (3,000,000 in three instalments at 1.5%, from prestamos_form.sql) gets
-- the schedule sp_calcula_cuotascredito gives for it, due monthly from its
-- date. After prestamos_form.sql, whose policy and refinancing it completes.
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                                 TER_DEPTO, TER_MUNI, TER_EMAIL)
VALUES (79456123, 2, '13', 'CASTAÑO URIBE JORGE ENRIQUE', 'CALLE 93 No. 11-26', '3104445566',
        '11', '001', 'jorge.castano@correo.co'),
       (51987654, 8, '13', 'VILLEGAS MEJÍA CLAUDIA PATRICIA', 'CRA 11 No. 82-71', '3157778899',
        '11', '001', 'claudia.villegas@correo.co'),
       (900654321, 0, '31', 'INVERSIONES ANDINAS DEL NORTE S.A.S.', 'AV 19 No. 114-09',
        '6016129900', '11', '001', 'gerencia@inversionesandinas.co'),
       (1015432987, 3, '13', 'ORTIZ BELTRÁN SEBASTIÁN', 'CALLE 127 No. 7-19', '3201112233', '11',
        '001', 'sebastian.ortiz@correo.co');

INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid)
VALUES (79456123, 1), (51987654, 1), (900654321, 1), (1015432987, 1);

INSERT INTO cred_pol_det (pol_id, pol_nit, pol_por)
SELECT p.pol_id, s.nit, s.por
  FROM cred_pol_cab p
  JOIN (SELECT 'ACCIONISTAS FUNDADORES' AS pol, 1 AS k, 79456123 AS nit, 60 AS por
        UNION ALL SELECT 'ACCIONISTAS FUNDADORES', 2, 51987654, 40
        UNION ALL SELECT 'INVERSIONES DEL VALLE', 1, 900654321, 50
        UNION ALL SELECT 'INVERSIONES DEL VALLE', 2, 1015432987, 30
        UNION ALL SELECT 'INVERSIONES DEL VALLE', 3, 51987654, 20) s ON s.pol = p.pol_nom
 WHERE p.empresa = 1
   AND NOT EXISTS (SELECT 1 FROM cred_pol_det d WHERE d.pol_id = p.pol_id)
 ORDER BY p.pol_id, s.k;

INSERT INTO cred_creditos_detr (credr_id, cred_cuota, cred_valcta, cred_feccta, cred_sa, cred_cap,
                                cred_int, cred_sf, cred_acucap, cred_acuint, cred_acupag)
SELECT r.id1, c.k, c.valcta,
       DATE_FORMAT(STR_TO_DATE(r.credr_fecha, '%Y/%m/%d') + INTERVAL c.k MONTH, '%Y/%m/%d'),
       c.sa, c.cap, c.intr, c.sf, c.acucap, c.acuint, c.acupag
  FROM cred_creditos_cabr r
  JOIN (SELECT 1 AS k, 1002484 AS valcta, 3000000 AS sa, 998760 AS cap, 3724 AS intr,
               2001240 AS sf, 998760 AS acucap, 3724 AS acuint, 1002484 AS acupag
        UNION ALL SELECT 2, 1002484, 2001240, 999999, 2485, 1001241, 1998759, 6209, 2004968
        UNION ALL SELECT 3, 1002484, 1001241, 1001241, 1243, 0, 3000000, 7452, 3007452) c
 WHERE r.empresa = 1 AND r.id_cred = 1
   AND NOT EXISTS (SELECT 1 FROM cred_creditos_detr d WHERE d.credr_id = r.id1);
