-- The document balances of the several-documents finder: sp_saldos_documentos
-- with the cut-off date as the finder writes it ('yyyy/mm/dd') and its list
-- text (empty: every document).
CREATE OR REPLACE PROCEDURE sp_buscadocx(IN p_empresa INT UNSIGNED, IN p_cuenta VARCHAR(20),
                                         IN p_tercero BIGINT UNSIGNED, IN p_corte VARCHAR(10),
                                         IN p_lista TEXT)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  CALL sp_saldos_documentos(p_empresa, p_cuenta, p_tercero, STR_TO_DATE(p_corte, '%Y/%m/%d'),
                            p_lista);
END;
