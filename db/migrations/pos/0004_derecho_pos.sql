-- The point of sale's own right, offered by the user administration: an
-- ordinary user works at a register (its registers, day bases and redeemed
-- vouchers, teskalf_modulo_tabla "P") only while holding it.
INSERT INTO ref_opciones (op_id_1, op_id_2, op_nombre) VALUES
  ('P', '', 'Punto de Venta')
ON DUPLICATE KEY UPDATE op_nombre = VALUES(op_nombre);

-- The register asked no right before: whoever held one of its options (the
-- copy command's, module "POS") is a cashier and keeps the register, in the
-- same company. The migrate's closing SP_DERECHOS_SESION gives the accounts
-- their tables.
INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
SELECT DISTINCT p.empresa, p.id, 'op', 'P', '', ''
  FROM usu_permisos p
  JOIN usuarios u ON u.id = p.id AND u.tipo <> 'A'
 WHERE p.op_tipo = 'op' AND p.op_com = 'POS';
