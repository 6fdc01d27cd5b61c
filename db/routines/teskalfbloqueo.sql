-- 1 when the company's month (1 to 12) of the year is locked or the year is
-- closed, else 0. No lock row: open.
CREATE OR REPLACE FUNCTION teskalfbloqueo(p_empresa INT, p_ano INT, p_mes INT)
RETURNS TINYINT READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_sibk TINYINT DEFAULT 0;
  SELECT CASE WHEN blq_cie <> 0 THEN 1
              ELSE ELT(p_mes, blq_ene, blq_feb, blq_mar, blq_abr, blq_may, blq_jun, blq_jul,
                       blq_ago, blq_sep, blq_oct, blq_nov, blq_dic) <> 0 END
    INTO v_sibk
    FROM movctb_bloqueo WHERE empresa = p_empresa AND blq_ano = p_ano;
  RETURN IFNULL(v_sibk, 0);
END;
