-- One software PIN, "PIN de registro" (fe_config.fe_sw_pin), for the
-- invoices and notes and for the electronic payroll: the payroll's CUNE and
-- security code are hashed with it. A payroll PIN kept apart before is carried
-- into fe_sw_pin where the company had none (as it is stored: sealed under
-- the same installation key, or as typed before the settings sealed it);
-- where the company had one, the payroll PIN is dropped, and the payroll
-- documents made from now on are hashed with the invoices' PIN. Documents
-- already sent keep the codes they were sent with.
UPDATE fe_config SET fe_sw_pin = fe_sw_pin_nom WHERE fe_sw_pin = '' AND fe_sw_pin_nom <> '';

-- The authority's stand-in holds for the payroll software the PIN it now
-- checks its documents with: the one it holds for the company's invoicing
-- software.
UPDATE fe_autoridad_software n
  JOIN empresas e ON e.nit = n.nit
  JOIN fe_config f ON f.empresa = e.cod AND f.fe_sw_id_nom = n.sw_id
  JOIN fe_autoridad_software fa ON fa.nit = n.nit AND fa.sw_id = f.fe_sw_id
   SET n.sw_pin = fa.sw_pin
 WHERE f.fe_sw_id_nom <> '' AND f.fe_sw_id_nom <> f.fe_sw_id;

ALTER TABLE fe_config DROP COLUMN IF EXISTS fe_sw_pin_nom;
-- Its audit trigger, made again without the column.
CALL sp_crear_triggers_aud_tabla('fe_config');
