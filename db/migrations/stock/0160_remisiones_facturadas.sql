-- The stock is what left the warehouse and did not come back, whatever is
-- invoiced: a delivery note counts whole while it is in force ('Activo',
-- 'Retorno', 'Factura'), its return voucher brings back what came back, and an
-- invoice's line of goods a note took out (det_de_remision 1) moves no stock.
-- Before, a note taken into an invoice counted nothing, so the part of it not
-- invoiced came back into stock, and a note returned then invoiced counted
-- twice.
CALL sp_alterar_tablas_anio('movinv_det_tpl',
  'ADD COLUMN IF NOT EXISTS det_de_remision TINYINT UNSIGNED NOT NULL DEFAULT 0');

-- Every year: the invoices' lines of the product and warehouse of a delivery
-- note's line they legalised (movinv_leg, of the invoice's year or the year
-- before) are marked, the triggers of the stock by month made anew and the
-- stock by month rebuilt.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE v_origen INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movinv_det_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    SET v_origen = v_anio - 1;
    WHILE v_origen <= v_anio DO
      IF (SELECT COUNT(*) FROM information_schema.tables
           WHERE table_schema = DATABASE()
             AND table_name IN (CONCAT('movinv_det_', v_origen),
                                CONCAT('movinv_cab_', v_origen))) = 2 THEN
        EXECUTE IMMEDIATE REPLACE(REPLACE(
          'UPDATE movinv_det_AAAA d
             JOIN movinv_cab_AAAA c ON c.cab_id = d.cab_id
             JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip
              AND t.com_fac = 1
             JOIN movinv_leg g ON g.empresa = c.empresa AND g.cab_ano = AAAA
              AND g.cab_id = c.cab_id AND g.leg_ano = OOOO
             JOIN movinv_det_OOOO o ON o.det_id = g.leg_det_id AND o.cab_id = g.leg_cab_id
             JOIN movinv_cab_OOOO oc ON oc.cab_id = o.cab_id
             JOIN mae_comprobantes ot ON ot.empresa = oc.empresa AND ot.com_cod = oc.cab_tip
              AND ot.com_rem = 1
              SET d.det_de_remision = 1
            WHERE d.det_cod = o.det_cod AND d.det_bod = o.det_bod',
          'AAAA', v_anio), 'OOOO', v_origen);
      END IF;
      SET v_origen = v_origen + 1;
    END WHILE;
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movinv_det_', v_anio, '_salmes_ai');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movinv_det_', v_anio, '_salmes_au');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movinv_det_', v_anio, '_salmes_ad');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movinv_cab_', v_anio, '_salmes_au');
    EXECUTE IMMEDIATE CONCAT('DROP TRIGGER IF EXISTS movinv_cab_', v_anio, '_salmes_ad');
    CALL sp_crear_tablas_anio(v_anio);
    CALL sp_rehacer_salmes(NULL, v_anio);
  END LOOP;
  CLOSE c;
END;
