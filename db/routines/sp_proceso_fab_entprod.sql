-- The finished goods to enter for one order line of year p_anio that reached
-- the finished state: one row, the line's product (tmp_cod_pf) with its
-- shelf life (art_durav), the line's quantity (tmp_can_mp), its production
-- cost, the sum of the components it consumed that are not yet posted
-- (tmp_costo, 0 without any), its lot (tmp_lote: the customer order's
-- number), produced on p_fecha ('yyyy/mm/dd', tmp_lotf) and expiring
-- art_durav days later (tmp_lotv, teskalfsumadias), and the production order
-- it entered production with (tmp_cab_tip, tmp_cab_num: the first move of its
-- history that names one). No row when the line is not there.
-- A year without movement tables fails with the server's "no such table".
CREATE OR REPLACE PROCEDURE sp_proceso_fab_entprod(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                   IN p_id_det INT UNSIGNED,
                                                   IN p_fecha VARCHAR(10))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_y VARCHAR(4);
  IF p_anio IS NULL OR p_anio < 1000 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  SET v_y = CAST(p_anio AS CHAR);
  SET @spfe_sql = CONCAT(
    'SELECT d.det_cod AS tmp_cod_pf, CAST(IFNULL(p.art_durav, 0) AS UNSIGNED) AS art_durav,',
    ' ABS(d.det_cantidad) AS tmp_can_mp,',
    ' IFNULL((SELECT SUM(t.tmp_cost_mp) FROM tmp_fab_monitor t WHERE t.empresa = c.empresa',
    '   AND t.tmp_cab_ano = ? AND t.tmp_id_det = d.det_id AND t.tmp_terminado = 0), 0) AS tmp_costo,',
    ' c.cab_num AS tmp_lote, ? AS tmp_lotf,',
    ' IFNULL(DATE_FORMAT(teskalfsumadias(?, CAST(IFNULL(p.art_durav, 0) AS SIGNED)),',
    '   ''%Y/%m/%d''), '''') AS tmp_lotv,',
    ' IFNULL(h.estp_tip_odp, '''') AS tmp_cab_tip, IFNULL(h.estp_num_odp, '''') AS tmp_cab_num',
    ' FROM movinv_det_', v_y, ' d',
    ' JOIN movinv_cab_', v_y, ' c ON c.cab_id = d.cab_id',
    ' LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod',
    ' LEFT JOIN movinv_fab_estados h ON h.estp_id = (SELECT MIN(x.estp_id)',
    '   FROM movinv_fab_estados x WHERE x.estp_ano = ? AND x.estp_id_det = d.det_id',
    '   AND x.estp_num_odp <> '''')',
    ' WHERE c.empresa = ? AND d.det_id = ?');
  SET @spfe_anio = p_anio, @spfe_fecha = p_fecha, @spfe_empresa = p_empresa,
      @spfe_id = p_id_det;
  PREPARE s FROM @spfe_sql;
  EXECUTE s USING @spfe_anio, @spfe_fecha, @spfe_fecha, @spfe_anio, @spfe_empresa, @spfe_id;
  DEALLOCATE PREPARE s;
END;
