-- "SP-GYP", the profit and loss statement of the period, into rep_gyp under
-- the run's key: the lines dated from the start date to the end date (an
-- opening voucher of the period as opening, nothing before the start), the
-- filters on the sums only. The levels are those the accounts of the
-- profit-and-loss group ("GyP" on the account's own chart row of the year)
-- reach; each sums every account of its section below it. Each
-- section code of those chart rows (puc_grugyp) is rolled up apart; section
-- 1 is "Bru", 2 "Ope", 3 any other. A level row of section 3 that several
-- codes reach is the one of the code whose first account (in code order)
-- comes first, with that code's sums only. The account range does not apply.
CREATE OR REPLACE PROCEDURE sp_rep_gyp(IN p_corrida BIGINT UNSIGNED, IN p_empresa INT UNSIGNED,
                                       IN p_fecini DATE, IN p_fecfin DATE,
                                       IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20),
                                       IN p_sin_cierre BOOLEAN, IN p_suc VARCHAR(5),
                                       IN p_cen VARCHAR(5), IN p_proy VARCHAR(10),
                                       IN p_terceros VARCHAR(1000))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_rep_sumas_cuentas(p_corrida, p_empresa, p_fecini, p_fecini, p_fecfin, '',
                            REPEAT('9', 20), p_sin_cierre, p_suc, p_cen, p_proy, p_terceros,
                            FALSE, FALSE);
  UPDATE rep_cuentas SET puc = fn_rep_puc_cuenta(empresa, anio, cuenta)
   WHERE corrida = p_corrida;
  -- The levels are walked from the profit-and-loss group's accounts; each
  -- level sums every account of its section below it, of whatever group.
  DELETE FROM rep_cuentas WHERE corrida = p_corrida AND puc IS NULL;
  UPDATE rep_cuentas
     SET corta = IFNULL((SELECT p.puc_gru FROM mae_puc p
                          WHERE p.empresa = rep_cuentas.empresa AND p.puc_ano = rep_cuentas.anio
                            AND p.puc_cod = rep_cuentas.puc), '') = 'GyP'
   WHERE corrida = p_corrida;
  UPDATE rep_cuentas c
    JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.anio AND p.puc_cod = c.puc
     SET c.seccion = p.puc_grugyp
   WHERE c.corrida = p_corrida;
  CALL sp_rep_niveles(p_corrida);
  INSERT INTO rep_gyp (corrida, temp_grupogyp, temp_cod, temp_grugyp, temp_nom, temp_nat,
                       temp_desc, temp_sumdesc, temp_niv, temp_ma, temp_sa, temp_db, temp_cr,
                       temp_sf)
  SELECT p_corrida, x.grupo, x.codigo, x.seccion, x.nombre, x.naturaleza, x.mascara,
         x.largo, x.nivel, x.mayor,
         fn_rep_saldo(x.naturaleza, x.ant_debito, x.ant_credito), x.debito, x.credito,
         fn_rep_saldo(x.naturaleza, x.ant_debito + x.debito, x.ant_credito + x.credito)
    FROM (SELECT n.*, ROW_NUMBER() OVER (PARTITION BY n.grupo, n.codigo ORDER BY n.primera) AS rn
            FROM (SELECT r.*, CASE r.seccion WHEN 'Bru' THEN 1 WHEN 'Ope' THEN 2 ELSE 3 END AS grupo
                    FROM rep_niveles r
                   WHERE r.corrida = p_corrida) n) x
   WHERE x.rn = 1;
  CALL sp_rep_fin_trabajo(p_corrida);
END;
