-- The products a products query of the company fetched (its provider
-- answer in eds_respuestas), into the company's station products, keyed by
-- the provider's reference: a product already there takes the answer's
-- description, category and presentation and keeps its link to the
-- system's product, so a second run adds nothing. Marks the query imported.
-- Runs in the caller's unit of work; writes no table outside eds_*.
CREATE OR REPLACE PROCEDURE sp_eds_products(IN p_empresa INT UNSIGNED,
                                            IN p_consulta BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_respuesta LONGTEXT DEFAULT (
    SELECT r.respuesta FROM eds_consultas c JOIN eds_respuestas r ON r.consulta = c.id
     WHERE c.id = p_consulta AND c.empresa = p_empresa AND c.eds_servicio = 'products');
  IF v_respuesta IS NULL THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La consulta no es de productos de la empresa o no tiene respuesta del proveedor';
  END IF;
  INSERT INTO eds_products (empresa, edsp_ref, edsp_description, edsp_category,
                            edsp_presentation, edsp_consulta)
  SELECT p_empresa, j.referencia, IFNULL(j.descripcion, ''), IFNULL(j.categoria, ''),
         IFNULL(j.presentacion, ''), p_consulta
    FROM JSON_TABLE(v_respuesta, '$[*]' COLUMNS (
           referencia VARCHAR(20) PATH '$.reference',
           descripcion VARCHAR(255) PATH '$.description',
           categoria VARCHAR(30) PATH '$.category',
           presentacion VARCHAR(20) PATH '$.presentation')) j
   WHERE j.referencia IS NOT NULL AND j.referencia <> ''
  ON DUPLICATE KEY UPDATE edsp_description = VALUES(edsp_description),
                          edsp_category = VALUES(edsp_category),
                          edsp_presentation = VALUES(edsp_presentation),
                          edsp_consulta = VALUES(edsp_consulta);
  UPDATE eds_consultas SET eds_transfer = 1 WHERE id = p_consulta AND empresa = p_empresa;
END;
