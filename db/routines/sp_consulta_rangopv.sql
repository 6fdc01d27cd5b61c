-- The sale-price range of a product that holds a quantity: `wrango_id` (the
-- range's rp_row) and `wrango_pv` (its price). Ranges run in whole units, so
-- a quantity between two of them belongs to the lower one; of overlapping
-- ranges the one that starts highest counts. No range gives no row.
CREATE OR REPLACE PROCEDURE sp_consulta_rangopv(
    IN p_empresa INT UNSIGNED, IN p_producto VARCHAR(20), IN p_cantidad DECIMAL(16,3))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT rp_row AS wrango_id, rp_pv AS wrango_pv
    FROM mae_productos_rp
   WHERE empresa = p_empresa AND rp_codigo = RTRIM(p_producto)
     AND p_cantidad > 0 AND rp_ini <= p_cantidad AND p_cantidad < rp_fin + 1
   ORDER BY rp_ini DESC, rp_row DESC
   LIMIT 1;
END;
