-- Receivables and payables of several ages for the receivables reports: two
-- branches (the main one and Medellín), invoices due from ten to one hundred
-- and fifty days before today, one not yet due, a payment that settles one
-- invoice whole, a credit note that leaves a customer in their favour, and
-- two suppliers' invoices with a partial payment. Vouchers of the type CCP of
-- the current year, numbered from the type's counter (its triggers move it
-- past the numbers used); the due dates go back
-- as far as each age needs. Written once with the rest of the demo.
INSERT IGNORE INTO mae_sucursales (empresa, cod, nombre, direccion, telefono, depto, muni,
                            crea_usuario, crea_fecha)
VALUES (1, 'MEDEL', 'SUCURSAL MEDELLÍN', 'CALLE 10 No. 43-12', '6044441020', '05', '001', 'demo',
        NOW());

-- Two customers and two suppliers of their own, so the other days' open
-- documents stay as they are (fictitious ids, with their DIAN check digits);
-- all four are responsible for VAT, in the common regime.
INSERT IGNORE INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL,
                          TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA, TER_SUC, TER_ZON,
                          TER_VENDEDOR, TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL, TER_REGIMEN)
VALUES (900884216, 1, '31', 'COMERCIAL ANTIOQUEÑA DEL VALLE S.A.S.', 'CALLE 30 No. 65-20',
        '6043215566', '05', '001', 'cartera@antioquena.com.co', 1, 'MEDEL', 'NORTE', 0, 60, 1,
        12000000, 'C'),
       (901337420, 6, '31', 'SUPERMERCADOS LA CANASTA S.A.S.', 'AV 19 No. 120-40', '6016128899',
        '11', '001', 'pagos@lacanasta.com.co', 1, 'BOGOT', 'SUR', 0, 30, 1, 8000000, 'C'),
       (830099512, 6, '31', 'EMPAQUES Y CARTONES DEL SUR LTDA', 'CRA 50 No. 5-18', '6014102030',
        '11', '001', 'facturacion@empaquesdelsur.co', 1, 'BOGOT', 'SUR', 0, 0, 1, 0, 'C'),
       (900612873, 4, '31', 'TRANSPORTES LA SABANA S.A.S.', 'AUTOPISTA NORTE KM 18', '6016769900',
        '11', '001', 'cobros@transabana.com.co', 1, 'BOGOT', 'NORTE', 0, 0, 1, 0, 'C');

-- A voucher type of their own: the other days number their general vouchers
-- from the first.
INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_controla,
                              com_prox, com_plantilla)
VALUES (1, 'CCP', 'CAUSACIÓN DE CARTERA Y PROVEEDORES', 1, 'M', 1, 1, 'COMCTB');

SET @cx_anio = YEAR(CURDATE());
SET @cx_ini = MAKEDATE(@cx_anio, 1);
SELECT com_prox INTO @cx_ccp FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CCP';

-- The documents: voucher, third party, branch, centre, account, debit,
-- credit, document type and number, and the age of its due date in days
-- (negative: still to come); each voucher dated thirty days before its due
-- date, never before January 1 nor after today.
CREATE TEMPORARY TABLE cx_docs (
  id INT UNSIGNED NOT NULL PRIMARY KEY,
  ter BIGINT UNSIGNED NOT NULL,
  suc VARCHAR(5) NOT NULL,
  cen VARCHAR(5) NOT NULL,
  cta VARCHAR(20) NOT NULL,
  deb DECIMAL(16,2) NOT NULL,
  cre DECIMAL(16,2) NOT NULL,
  tdoc VARCHAR(5) NOT NULL,
  ndoc VARCHAR(20) NOT NULL,
  edad INT NOT NULL,
  concepto VARCHAR(100) NOT NULL
);
INSERT INTO cx_docs VALUES
  (87001, 901337420, 'BOGOT', '20', '130505', 1850000, 0, 'FV', 'CX-1001', 10,
   'FACTURA CX-1001 SUMINISTROS DE OFICINA'),
  (87002, 901337420, 'BOGOT', '20', '130505', 2420000, 0, 'FV', 'CX-1002', 45,
   'FACTURA CX-1002 PAPELERÍA'),
  (87003, 900884216, 'MEDEL', '20', '130505', 3150000, 0, 'FV', 'CX-1003', 75,
   'FACTURA CX-1003 ASEO INSTITUCIONAL'),
  (87004, 900884216, 'MEDEL', '20', '130505', 980000, 0, 'FV', 'CX-1004', 100,
   'FACTURA CX-1004 CAFETERÍA'),
  (87005, 901337420, 'BOGOT', '20', '130505', 1275000, 0, 'FV', 'CX-1005', 150,
   'FACTURA CX-1005 MOBILIARIO'),
  (87006, 900884216, 'MEDEL', '20', '130505', 640000, 0, 'FV', 'CX-1006', -20,
   'FACTURA CX-1006 AÚN NO VENCE'),
  (87007, 900884216, 'MEDEL', '20', '130505', 520000, 0, 'FV', 'CX-1007', 35,
   'FACTURA CX-1007 PAGADA'),
  (87008, 900884216, 'MEDEL', '20', '130505', 0, 520000, 'FV', 'CX-1007', 30,
   'RECAUDO FACTURA CX-1007'),
  (87009, 901337420, 'BOGOT', '20', '130505', 0, 300000, 'FV', 'CX-1008', 5,
   'NOTA CRÉDITO A FAVOR DEL CLIENTE'),
  (87010, 830099512, 'BOGOT', '10', '220505', 0, 4100000, 'FC', 'PR-7001', 40,
   'FACTURA PROVEEDOR PR-7001'),
  (87011, 830099512, 'BOGOT', '10', '220505', 1500000, 0, 'FC', 'PR-7001', 25,
   'ABONO FACTURA PR-7001'),
  (87012, 900612873, 'MEDEL', '30', '220505', 0, 1380000, 'FC', 'PR-7002', -10,
   'FLETES PR-7002');

SET @cx_sql = CONCAT(
  'INSERT INTO movctb_cab_', @cx_anio,
  ' (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro, mov_estado,',
  '  crea_usuario, crea_fecha)',
  ' SELECT d.id, 1, ''CCP'', ? + d.id - 87001,',
  '        LEAST(CURDATE(), GREATEST(?, CURDATE() - INTERVAL d.edad + 30 DAY)), d.ter, d.concepto,',
  '        ''ADMIN'', ''Activo'', ''demo'', NOW()',
  '   FROM cx_docs d');
PREPARE cx_st FROM @cx_sql;
EXECUTE cx_st USING @cx_ccp, @cx_ini;
DEALLOCATE PREPARE cx_st;

-- Each voucher: the receivable or payable line with its control document,
-- and its counterpart: an invoice's sale 413595 or, for a supplier's invoice,
-- the merchandise 143505 it brought (freight on purchases is part of its
-- cost); a collection or payment the bank account 111010.
SET @cx_sql = CONCAT(
  'INSERT INTO movctb_det_', @cx_anio,
  ' (mov_id, lmov_orden, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_concepto,',
  '  lmov_debito, lmov_credito, crea_usuario, crea_fecha)',
  ' SELECT d.id, 1, ''det'', d.cta, d.ter, d.suc, d.cen, d.concepto, d.deb, d.cre, ''demo'', NOW()',
  '   FROM cx_docs d',
  ' UNION ALL',
  ' SELECT d.id, 2, ''det'',',
  '        CASE WHEN d.cta = ''130505'' AND d.deb > 0 THEN ''413595''',
  '             WHEN d.cta = ''220505'' AND d.cre > 0 THEN ''143505'' ELSE ''111010'' END, 0,',
  '        d.suc, d.cen, d.concepto, d.cre, d.deb, ''demo'', NOW()',
  '   FROM cx_docs d');
PREPARE cx_st FROM @cx_sql;
EXECUTE cx_st;
DEALLOCATE PREPARE cx_st;

SET @cx_sql = CONCAT(
  'INSERT INTO movctb_doc_', @cx_anio, ' (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence,',
  '  ldoc_fecemi)',
  ' SELECT l.mov_id, l.lmov_id, d.tdoc, d.ndoc, CURDATE() - INTERVAL d.edad DAY, c.mov_fec',
  '   FROM cx_docs d',
  '   JOIN movctb_det_', @cx_anio, ' l ON l.mov_id = d.id AND l.lmov_orden = 1',
  '   JOIN movctb_cab_', @cx_anio, ' c ON c.id = d.id');
PREPARE cx_st FROM @cx_sql;
EXECUTE cx_st;
DEALLOCATE PREPARE cx_st;

DROP TEMPORARY TABLE cx_docs;
