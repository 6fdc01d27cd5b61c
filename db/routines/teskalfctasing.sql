-- A product's income account by kind, from its family: 'M' the income it
-- collects for third parties (mandates), 'D' its sales returns (the account
-- VALART "PUC" gives as puc_vdev), any other kind its own income.
-- Blank for a product the company does not have.
CREATE OR REPLACE FUNCTION teskalfctasing(p_empresa INT UNSIGNED, p_art VARCHAR(20),
                                          p_tipo VARCHAR(1))
  RETURNS VARCHAR(20)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_cuenta VARCHAR(20);
  SELECT CASE p_tipo WHEN 'M' THEN f.puc_ing_ter WHEN 'D' THEN f.puc_vdev ELSE f.puc_ingreso END
    INTO v_cuenta
    FROM mae_productos p JOIN mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam
   WHERE p.empresa = p_empresa AND p.art_codigo = RTRIM(p_art)
   LIMIT 1;
  RETURN IFNULL(v_cuenta, '');
END;
