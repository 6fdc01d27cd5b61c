-- The purchase of consigned goods keeps the quantity it bought of a sale or
-- delivery note's line in det_cantidad_cpr; det_cantidad_leg stays what the
-- sales documents made of the line (on a note, what was invoiced or came
-- back). Before, the purchase added its quantity to det_cantidad_leg, so a
-- note bought from consignment looked invoiced and could not be invoiced.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_cantidad_cpr DECIMAL(16,4) NOT NULL DEFAULT 0');

-- Every year: the lines a consignment purchase marked (the purchase's type,
-- of com_inv_compra, in det_com_leg; the issue out of the consignment
-- warehouse naming the line in det_num_kit) give back to det_cantidad_leg
-- what the purchase added and keep it in det_cantidad_cpr.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movinv_det_[0-9]{4}$'
       AND CONCAT('movinv_cab_', RIGHT(table_name, 4)) IN
           (SELECT t.table_name FROM information_schema.tables t
             WHERE t.table_schema = DATABASE())
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    EXECUTE IMMEDIATE REPLACE(
      'UPDATE movinv_det_AAAA d
         JOIN movinv_cab_AAAA c ON c.cab_id = d.cab_id
         JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip
          AND (t.com_fac = 1 OR t.com_rem = 1)
         JOIN mae_comprobantes p ON p.empresa = c.empresa AND p.com_cod = d.det_com_leg
          AND p.com_inv_compra = 1
         JOIN (SELECT s.det_num_kit, s.det_cod, SUM(-s.det_cantidad) AS q
                 FROM movinv_det_AAAA s
                 JOIN movinv_cab_AAAA sc ON sc.cab_id = s.cab_id AND sc.cab_estado = ''Activo''
                WHERE s.det_cantidad < 0 AND s.det_num_kit REGEXP ''^[0-9]+$''
                GROUP BY s.det_num_kit, s.det_cod) v
           ON v.det_num_kit = CAST(d.det_id AS CHAR) AND v.det_cod = d.det_cod
          SET d.det_cantidad_leg = d.det_cantidad_leg - v.q, d.det_cantidad_cpr = v.q
        WHERE d.det_cantidad_cpr = 0',
      'AAAA', v_anio);
  END LOOP;
  CLOSE c;
END;
