-- The authority's consultation page of the received document p_id of the
-- company p_empresa: one row, enlace, the page of its CUFE on the production
-- or the test host as the company's fe_sw_amb says; blank while the document
-- has no code. No row for a document that is not the company's.
CREATE OR REPLACE PROCEDURE sp_fe_verhttp_prv(IN p_id INT UNSIGNED, IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT IF(TRIM(f.fep_cufe) = '', '',
            CONCAT(IF(IFNULL(c.fe_sw_amb, '2') = '1', 'https://catalogo-vpfe.dian.gov.co',
                      'https://catalogo-vpfe-hab.dian.gov.co'),
                   '/document/searchqr?documentkey=', TRIM(f.fep_cufe))) AS enlace
    FROM movinv_cab_fe_prv f
    LEFT JOIN fe_config c ON c.empresa = f.empresa
   WHERE f.id = p_id AND f.empresa = p_empresa;
END;
