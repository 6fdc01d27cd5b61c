-- The company's station products, each with the product of the system it is
-- linked to (blank code and name while none), by reference.
CREATE OR REPLACE PROCEDURE sp_eds_consulta_products(IN p_empresa INT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT p.edsp_ref, p.edsp_description, p.edsp_category, p.edsp_presentation,
         p.edsp_teskalcod, IFNULL(a.art_nombre, '') AS art_nombre
    FROM eds_products p
    LEFT JOIN mae_productos a ON a.empresa = p.empresa AND a.art_codigo = p.edsp_teskalcod
   WHERE p.empresa = p_empresa
   ORDER BY p.edsp_ref;
END;
