-- The office-equipment rental (company 12) ready to bill its contracts: the
-- demo company's chart of accounts and VAT tariffs under its own code, a
-- rental product on an income account, an invoice type for contracts and
-- the current month's meter readings of contract 1001's two copiers.
CREATE TEMPORARY TABLE demo_lumb_puc AS SELECT * FROM mae_puc WHERE empresa = 1;
UPDATE demo_lumb_puc SET empresa = 12;
INSERT IGNORE INTO mae_puc SELECT * FROM demo_lumb_puc;
DROP TEMPORARY TABLE demo_lumb_puc;

CREATE TEMPORARY TABLE demo_lumb_iva AS SELECT * FROM mae_iva WHERE empresa = 1;
UPDATE demo_lumb_iva SET empresa = 12;
INSERT IGNORE INTO mae_iva SELECT * FROM demo_lumb_iva;
DROP TEMPORARY TABLE demo_lumb_iva;

INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdev, puc_ant_renta,
                                 puc_ant_iva)
VALUES (12, 'ALQ', 'ALQUILER Y SERVICIO DE EQUIPOS', '413595', '417505', '135515', '135517');
INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_controlex,
                                  art_tipoprod)
VALUES (12, 'ALQ-MES', 'ALQUILER MENSUAL DE EQUIPOS', 'ALQ', '19', 0, 'PT');

INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox)
VALUES (12, 'FC', 'FACTURA DE CONTRATOS', 1, 1, 1);

INSERT IGNORE INTO mae_lumb_contratos_novedades
  (empresa, cto_num, nov_ano, nov_mes, nov_equipo, nov_serie, nov_contador_ant, nov_contador_act,
   nov_creditos)
SELECT 12, l.cto_num, YEAR(CURDATE()), MONTH(CURDATE()), l.lcto_equipo, l.lcto_serie,
       CAST(l.lcto_ultima_lectura AS DECIMAL(16, 2)),
       CAST(l.lcto_ultima_lectura AS DECIMAL(16, 2)) + IF(l.lcto_serie = 'LMN-20-0457', 2650, 1900),
       IF(l.lcto_serie = 'LMN-20-0457', 50, 0)
  FROM mae_lumb_contratos_lineas l
 WHERE l.empresa = 12 AND l.cto_num = '1001';
