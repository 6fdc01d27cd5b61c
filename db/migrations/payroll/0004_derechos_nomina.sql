-- The payroll's seven rights, offered by the user administration under
-- "Nómina": one per list of the payroll form (71 official data to 76
-- settlements) and the settlements' creation (76 with qualifier 1), which
-- also guards every new-record control of the form. They keep the payroll's
-- own codes: the two-character codes beginning with another digit belong to
-- other modules ("17" is the masters' inventory voucher types, and lets its
-- holder change an invoicing range).
INSERT INTO ref_opciones (op_id_1, op_id_2, op_nombre) VALUES
  ('71', '', 'Nómina - Datos Oficiales'),
  ('72', '', 'Nómina - Centros de Costo y Cuentas'),
  ('73', '', 'Nómina - Conceptos'),
  ('74', '', 'Nómina - Empleados'),
  ('75', '', 'Nómina - Novedades'),
  ('76', '', 'Nómina - Liquidaciones'),
  ('76', '1', 'Nómina - Liquidaciones: crear')
ON DUPLICATE KEY UPDATE op_nombre = VALUES(op_nombre);

-- Whoever could settle could create settlements: the settlements' right now
-- asks for creation apart, so every grant of it gains its creation, in every
-- company. The payroll tables' grants follow any option of the module ("7"),
-- so no account gains or loses them (the migrate's closing
-- SP_DERECHOS_SESION brings every account up to date).
INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com)
SELECT empresa, id, op_tipo, '76', '1', op_com
  FROM usu_permisos
 WHERE op_tipo = 'op' AND op_id_1 = '76' AND op_id_2 = '';
