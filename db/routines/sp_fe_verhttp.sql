-- The authority's consultation page of the electronic record p_id: one row,
-- enlace, the page of its CUFE or CUDE on the production or the test host as
-- the fe_sw_amb of the company p_empresa says; blank while the record has no
-- code. No row for an unknown record.
CREATE OR REPLACE PROCEDURE sp_fe_verhttp(IN p_id INT UNSIGNED, IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT IF(TRIM(f.fe_cufe) = '', '',
            CONCAT(IF(IFNULL(c.fe_sw_amb, '2') = '1', 'https://catalogo-vpfe.dian.gov.co',
                      'https://catalogo-vpfe-hab.dian.gov.co'),
                   '/document/searchqr?documentkey=', TRIM(f.fe_cufe))) AS enlace
    FROM movinv_cab_fe f
    LEFT JOIN fe_config c ON c.empresa = p_empresa
   WHERE f.id = p_id;
END;
