-- The text of what the credit note routines (sp_nc_combofacturas,
-- sp_nc_productos) share, for the year p_anio: after a CTE `fac` of invoices
-- (cab_id, empresa, cab_tip, cab_num) it defines
--   notas:  the credit notes returning against each invoice (note types with
--           com_not 1 and com_fac_tiponot 'C', not voided), linked by their
--           control document (cab_ctrl_doc, cab_ctrl_num) or by a row of
--           movinv_rel_facturas; cab_id, fac_id;
--   piezas: the units an invoice moves, one row per lot of a line with lots,
--           per serial of a line with serials (quantity 1), else per line:
--           fac_id, nota (0), det_id, det_cod, det_bod, lote, serie, cant (a
--           magnitude), sub (order within the line), lot_id, ser_id;
--   dev:    what the notes returned (their units read the same way) per
--           invoice, product, warehouse, lot and serial.
-- The invoices' units and the notes' are read apart, each once. It builds
-- text only: the year is checked to be four digits.
CREATE OR REPLACE FUNCTION teskalfnc_piezas(p_anio INT)
  RETURNS TEXT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
BEGIN
  -- The units of the documents of DOCS (cab_id, fac_id, nota); a line with
  -- lots is counted by its lots only.
  DECLARE v_unidades TEXT DEFAULT CONCAT(
    '  SELECT x.fac_id, x.nota, d.det_id, d.det_cod, d.det_bod,',
    '         IFNULL(l.lot_lote, '''') AS lote, IFNULL(s.ser_serie, '''') AS serie,',
    '         IF(l.lot_id IS NOT NULL, ABS(l.lot_cantidad),',
    '            IF(s.ser_id IS NOT NULL, 1, ABS(d.det_cantidad))) AS cant,',
    '         IFNULL(l.lot_id, IFNULL(s.ser_id, 0)) AS sub, IFNULL(l.lot_id, 0) AS lot_id,',
    '         IFNULL(s.ser_id, 0) AS ser_id',
    '    FROM DOCS x JOIN movinv_det_YYYY d ON d.cab_id = x.cab_id',
    '    LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id',
    '    LEFT JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id AND s.det_id = d.det_id',
    '     AND l.lot_id IS NULL');
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;
  RETURN REPLACE(CONCAT(
    ', notas AS (',
    '  SELECT n.cab_id, f.cab_id AS fac_id, 1 AS nota FROM fac f',
    '    JOIN movinv_cab_YYYY n ON n.empresa = f.empresa AND n.cab_ctrl_doc = f.cab_tip',
    '     AND n.cab_ctrl_num = f.cab_num AND n.cab_estado <> ''Anulado''',
    '    JOIN mae_comprobantes t ON t.empresa = n.empresa AND t.com_cod = n.cab_tip',
    '     AND t.com_not = 1 AND t.com_fac_tiponot = ''C''',
    '  UNION',
    '  SELECT n.cab_id, f.cab_id, 1 FROM fac f',
    '    JOIN movinv_rel_facturas r ON r.empresa = f.empresa AND r.tfac = f.cab_tip',
    '     AND r.nfac = f.cab_num AND r.cab_ano = YYYY AND r.cab_id <> f.cab_id',
    '    JOIN movinv_cab_YYYY n ON n.cab_id = r.cab_id AND n.empresa = f.empresa',
    '     AND n.cab_estado <> ''Anulado''',
    '    JOIN mae_comprobantes t ON t.empresa = n.empresa AND t.com_cod = n.cab_tip',
    '     AND t.com_not = 1 AND t.com_fac_tiponot = ''C''),',
    ' facturas AS (SELECT cab_id, cab_id AS fac_id, 0 AS nota FROM fac),',
    ' piezas AS (', REPLACE(v_unidades, 'DOCS', 'facturas'), '),',
    ' dev AS (SELECT fac_id, det_cod, det_bod, lote, serie, SUM(cant) AS cant FROM (',
    REPLACE(v_unidades, 'DOCS', 'notas'), ') u GROUP BY fac_id, det_cod, det_bod, lote, serie)'),
    'YYYY', p_anio);
END;
