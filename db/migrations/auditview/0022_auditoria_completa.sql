-- Every table that holds money, stock, people's data or rights is audited,
-- the modules' too (the payroll's fixed items, concepts and settlements, the
-- credits' instalments and guarantees, production's consumption,
-- the station's products), and the rows a cascading key removes are logged by
-- their parent's delete (sp_crear_trigger_aud_cascada).
CALL sp_crear_triggers_aud_maestros();
