-- The documents suppliers sent the company, dated in a range ("yyyy/mm/dd"),
-- of one supplier or of all (tax id 0), by date and number.
CREATE OR REPLACE PROCEDURE sp_fe_listaprv(IN p_empresa BIGINT, IN p_desde VARCHAR(10),
                                           IN p_hasta VARCHAR(10), IN p_nit BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT teskalf_fecha(p_desde, '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT teskalf_fecha(p_hasta, '%Y/%m/%d');
  DECLARE v_nit BIGINT UNSIGNED DEFAULT IFNULL(p_nit, 0);
  IF v_desde IS NULL OR v_hasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha de consulta inválida';
  END IF;
  -- The XML is ticked only when it is stored, each event (030, 031, 032,
  -- 033) only when the authority accepted it.
  SELECT cab_id, id, doc_num, DATE_FORMAT(doc_fec, '%Y/%m/%d') AS doc_fec, doc_nit, doc_prv,
         doc_mun, IF(IFNULL(fep_xml, '') <> '', 1, 0) AS si_xml, IF(fep_030 = 1, 1, 0) AS si_arc,
         IF(fep_031 = 1, 1, 0) AS si_rej, IF(fep_032 = 1, 1, 0) AS si_rbs,
         IF(fep_033 = 1, 1, 0) AS si_ace, si_cxp, si_inv, doc_pago, doc_nota,
         fep_usr
    FROM movinv_cab_fe_prv
   WHERE empresa = p_empresa AND doc_fec BETWEEN v_desde AND v_hasta
     AND (v_nit = 0 OR doc_nit = v_nit)
   ORDER BY doc_fec, doc_num, id;
END;
