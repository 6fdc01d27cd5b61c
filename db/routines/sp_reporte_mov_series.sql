-- The serials moved by the vouchers of a period, with their vehicle data: one
-- row per serial of a line, the rows of one product and voucher together
-- (product, voucher date, type, number, serial). Annulled vouchers are left
-- out. The tables are the first date's year. The voucher date comes as the
-- report writes it, yyyy/mm/dd.
--   p_tip, p_num, p_fam, p_gru, p_sub, p_prod: a blank value does not restrict;
--   p_orden: 'n' the products by name, anything else by code.
CREATE OR REPLACE PROCEDURE sp_reporte_mov_series(IN p_empresa INT UNSIGNED,
                                                  IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10),
                                                  IN p_tip VARCHAR(5), IN p_num VARCHAR(20),
                                                  IN p_fam VARCHAR(20), IN p_gru VARCHAR(20),
                                                  IN p_sub VARCHAR(20), IN p_prod VARCHAR(20),
                                                  IN p_orden VARCHAR(1))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_anio INT DEFAULT fn_anio_informe_inv(p_desde, p_hasta);
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(p_hasta, '%Y/%m/%d');
  SET @mvs_empresa = p_empresa, @mvs_desde = v_desde, @mvs_hasta = v_hasta,
      @mvs_tip = RTRIM(IFNULL(p_tip, '')), @mvs_num = RTRIM(IFNULL(p_num, '')),
      @mvs_fam = RTRIM(IFNULL(p_fam, '')), @mvs_gru = RTRIM(IFNULL(p_gru, '')),
      @mvs_sub = RTRIM(IFNULL(p_sub, '')), @mvs_prod = RTRIM(IFNULL(p_prod, ''));
  SET @mvs_sql = REPLACE(CONCAT(
    'SELECT d.det_cod, p.art_nombre, c.cab_tip, c.cab_num, ',
    'DATE_FORMAT(c.cab_fec, ''%Y/%m/%d'') AS cab_fec, c.cab_nit, ',
    'IFNULL(t.TER_NOMBRE, '''') AS ter_nombre, d.det_bod, d.det_cantidad AS cantidad, ',
    's.ser_serie, s.ser_marca, s.ser_motor, s.ser_chasis, s.ser_color, s.ser_anof, s.ser_anom ',
    'FROM movinv_ser_YYYY s JOIN movinv_det_YYYY d ON d.det_id = s.det_id ',
    'JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id ',
    'JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod ',
    'LEFT JOIN mae_terceros t ON t.TER_NIT = c.cab_nit AND c.cab_nit <> 0 ',
    'WHERE c.empresa = ? AND c.cab_estado <> ''Anulado'' AND c.cab_fec BETWEEN ? AND ? ',
    'AND (? = '''' OR c.cab_tip = ?) AND (? = '''' OR c.cab_num = ?) ',
    'AND (? = '''' OR p.art_fam = ?) AND (? = '''' OR p.art_gru = ?) ',
    'AND (? = '''' OR p.art_sub = ?) AND (? = '''' OR d.det_cod = ?) ',
    'ORDER BY ', IF(LOWER(p_orden) = 'n', 'p.art_nombre, ', ''),
    'd.det_cod, c.cab_fec, c.cab_tip, c.cab_num, c.cab_id, s.ser_serie, s.ser_id'),
    'YYYY', v_anio);
  PREPARE s FROM @mvs_sql;
  EXECUTE s USING @mvs_empresa, @mvs_desde, @mvs_hasta, @mvs_tip, @mvs_tip, @mvs_num, @mvs_num,
    @mvs_fam, @mvs_fam, @mvs_gru, @mvs_gru, @mvs_sub, @mvs_sub, @mvs_prod, @mvs_prod;
  DEALLOCATE PREPARE s;
END;
