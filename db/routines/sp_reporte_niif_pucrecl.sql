-- The reclassification of the PCGA chart into the NIIF chart for a year:
-- each account of the NIIF chart with each PCGA account mapped to it
-- (puc_ctbnalniif; blank: the same code), blank PCGA fields when none, by
-- NIIF code and PCGA code. The pair is the company's (fn_niif_gemela): the
-- PCGA company the form passes (its emp_pcga) is the pair's for a NIIF
-- company, and means nothing for a PCGA one. Reads only.
CREATE OR REPLACE PROCEDURE sp_reporte_niif_pucrecl(IN p_pcga INT UNSIGNED,
                                                    IN p_empresa INT UNSIGNED, IN p_anio INT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_niif INT UNSIGNED DEFAULT fn_niif_gemela(p_empresa);
  DECLARE v_pcga INT UNSIGNED;
  SET v_pcga = (SELECT emp_pcga FROM empresas WHERE cod = v_niif);
  SELECT fn_niif_codigo(n.puc_cod, n.puc_desc) AS puc_cod, n.puc_nom, n.puc_nat,
         LEFT(n.puc_ma, 3) AS puc_ma, IFNULL(fn_niif_codigo(p.puc_cod, p.puc_desc), '')
         AS puc_cod_pcga, IFNULL(p.puc_nom, '') AS puc_nom_pcga
    FROM mae_puc n
    LEFT JOIN mae_puc p
           ON p.empresa = v_pcga AND p.puc_ano = p_anio
          AND RPAD(IF(TRIM(p.puc_ctbnalniif) = '', p.puc_cod, TRIM(p.puc_ctbnalniif)), 20, '0')
              = n.puc_cod
   WHERE n.empresa = v_niif AND n.puc_ano = p_anio
   ORDER BY n.puc_cod, p.puc_cod;
END;
