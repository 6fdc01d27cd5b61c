-- The components of one assembled kit, as the issue capture loads them into
-- lines: one row per component and lot of the kit number, ordered by
-- component and lot, with the warehouse where it lies, its quantity, lot and
-- expiry, the component's master cost, its inventory, lot and serial flags
-- and its VAT code. p_fecha (yyyy/mm/dd) is the voucher date; the kit table
-- holds no history, so it does not filter. Reads only.
CREATE OR REPLACE PROCEDURE sp_trasladokit(IN p_empresa INT UNSIGNED, IN p_fecha VARCHAR(10),
                                           IN p_kit VARCHAR(20), IN p_numkit VARCHAR(20))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT k.prod AS tmp_cod, k.bod AS tmp_bod, k.cantidad AS tmp_can, k.lote AS tmp_lote,
         k.vence AS tmp_vence, IFNULL(p.art_costo, 0) AS tmp_vru,
         IFNULL(p.art_controlex, 0) AS tmp_siinv, IFNULL(p.art_lote, 0) AS tmp_silot,
         IFNULL(p.art_serie, 0) AS tmp_siser, IFNULL(p.art_iva, '') AS tmp_codiva
    FROM movinv_kit k
    LEFT JOIN mae_productos p ON p.empresa = k.empresa AND p.art_codigo = k.prod
   WHERE k.empresa = p_empresa
     AND k.codkit = TRIM(TRAILING ' ' FROM IFNULL(p_kit, ''))
     AND k.numkit = TRIM(TRAILING ' ' FROM IFNULL(p_numkit, ''))
   ORDER BY k.prod, k.lote;
END;
