-- "SP-TRIRF", the withholding certificate at the end date, into rep_trirf
-- under the run's key. Every line of the start date's year up to the end
-- date, whatever its voucher's kind; only the withholding accounts (their
-- own chart row of the year, with puc_tipo_impuesto 1 and
-- the tax kind's code in puc_tipoimp: '06' withholding on income RR, '05'
-- withholding on VAT RV or '21' stamp tax RT) are cut into levels, but every account below a level counts
-- in its balance. A level takes the kind of its first withholding account
-- (in code order). With a balance other than zero, a fourth level gives
-- its section line (1C, 2C, 3C by kind) with the balance rounded to
-- thousands, and an auxiliary level its line 6C, 7C or 8C; then the fixed
-- lines: headings and totals per section (1A-3T), the total 4T, the
-- adjustment to thousands 9J and the payable 9T, so that the exact
-- balances of the section lines, 9J and 9T add up to zero. The account
-- range and the filters do not apply.
CREATE OR REPLACE PROCEDURE sp_rep_trirf(IN p_corrida BIGINT UNSIGNED, IN p_empresa INT UNSIGNED,
                                         IN p_fecini DATE, IN p_fecfin DATE,
                                         IN p_ctaini VARCHAR(20), IN p_ctafin VARCHAR(20),
                                         IN p_sin_cierre BOOLEAN, IN p_suc VARCHAR(5),
                                         IN p_cen VARCHAR(5), IN p_proy VARCHAR(10),
                                         IN p_terceros VARCHAR(1000))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_rr DECIMAL(20,2);
  DECLARE v_rv DECIMAL(20,2);
  DECLARE v_rt DECIMAL(20,2);
  DECLARE v_ajuste DECIMAL(20,2);
  CALL sp_rep_sumas_cuentas(p_corrida, p_empresa, MAKEDATE(YEAR(p_fecini), 1),
                            MAKEDATE(YEAR(p_fecini), 1), p_fecfin, '', REPEAT('9', 20), FALSE,
                            NULL, NULL, NULL, NULL, FALSE, TRUE);
  UPDATE rep_cuentas SET puc = fn_rep_puc_cuenta(empresa, anio, cuenta)
   WHERE corrida = p_corrida;
  UPDATE rep_cuentas c
    LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.anio AND p.puc_cod = c.puc
     SET c.corta = IFNULL(p.puc_tipo_impuesto = 1 AND p.puc_tipoimp IN ('06', '05', '21'),
                          FALSE)
   WHERE c.corrida = p_corrida;
  CALL sp_rep_niveles(p_corrida);
  INSERT INTO rep_trirf (corrida, temp_tlin, temp_cod, temp_nom, temp_nat, temp_desc,
                         temp_sumdesc, temp_niv, temp_ma, temp_tipoimp, temp_sf, temp_sfmil)
  SELECT p_corrida, CONCAT(IF(k.seccion, 0, 5) + ELT(FIELD(x.tipo, 'RR', 'RV', 'RT'), 1, 2, 3),
                           'C'),
         x.codigo, x.nombre, x.naturaleza, x.mascara, x.largo, x.nivel, x.mayor,
         x.tipo, x.saldo, IF(k.seccion, ROUND(x.saldo, -3), 0)
    FROM (SELECT n.codigo, n.nombre, n.naturaleza, n.mascara, n.largo, n.nivel, n.mayor,
                 fn_rep_saldo(n.naturaleza, n.ant_debito + n.debito,
                              n.ant_credito + n.credito) AS saldo,
                 CASE p.puc_tipoimp WHEN '06' THEN 'RR' WHEN '05' THEN 'RV' ELSE 'RT' END AS tipo
            FROM rep_niveles n
            JOIN rep_cuentas c ON c.corrida = n.corrida AND c.seccion = n.seccion
                              AND c.cuenta = n.primera
            JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = c.anio AND p.puc_cod = c.puc
           WHERE n.corrida = p_corrida) x
    JOIN (SELECT TRUE AS seccion UNION ALL SELECT FALSE) k
      ON IF(k.seccion, x.nivel = 4, x.mayor = 'Aux')
   WHERE x.saldo <> 0;
  CALL sp_rep_fin_trabajo(p_corrida);
  SELECT IFNULL(SUM(IF(temp_tlin = '1C', temp_sfmil, 0)), 0),
         IFNULL(SUM(IF(temp_tlin = '2C', temp_sfmil, 0)), 0),
         IFNULL(SUM(IF(temp_tlin = '3C', temp_sfmil, 0)), 0),
         IFNULL(SUM(temp_sf - temp_sfmil), 0)
    INTO v_rr, v_rv, v_rt, v_ajuste
    FROM rep_trirf
   WHERE corrida = p_corrida AND temp_tlin IN ('1C', '2C', '3C');
  INSERT INTO rep_trirf (corrida, temp_tlin, temp_cod, temp_nom, temp_nat, temp_desc,
                         temp_sumdesc, temp_niv, temp_ma, temp_tipoimp, temp_sf, temp_sfmil)
  VALUES
    (p_corrida, '1A', '', 'RETENCIONES PRACTICADAS A TITULO DE RENTA Y COMPLEMENTARIOS', '', '',
     0, 0, '', 'RR', 0, 0),
    (p_corrida, '1T', '', 'TOTAL RETENCIONES A TITULO DE RENTA Y COMPLEMENTARIOS', '', '', 0, 0,
     '', 'RR', v_rr, v_rr),
    (p_corrida, '2A', '', 'RETENCIONES PRACTICADAS A TITULO DE VENTAS (I.V.A.)', '', '', 0, 0, '',
     'RV', 0, 0),
    (p_corrida, '2T', '', 'TOTAL RETENCIONES DEL I.V.A.', '', '', 0, 0, '', 'RV', v_rv, v_rv),
    (p_corrida, '3A', '', 'RETENCIONES PRACTICADAS A TITULO DE TIMBRE NACIONAL', '', '', 0, 0, '',
     'RT', 0, 0),
    (p_corrida, '3T', '', 'TOTAL RETENCIONES TIMBRE NACIONAL', '', '', 0, 0, '', 'RT', v_rt,
     v_rt),
    (p_corrida, '4T', '', 'TOTAL RETENCIONES', '', '', 0, 0, '', 'RV', v_rr + v_rv + v_rt,
     v_rr + v_rv + v_rt),
    (p_corrida, '9J', '', 'AJUSTE A MILES', '', '', 0, 0, '', 'RV', -v_ajuste, 0),
    (p_corrida, '9T', '', 'CUENTA POR PAGAR O BANCO', '', '', 0, 0, '', 'RV',
     -(v_rr + v_rv + v_rt), 0);
END;
