-- The companies (their connection to each database above all), the
-- payroll's employees (their salary), the credits (their value and state) and
-- the period locks join the audited masters: a trigger per event, made by
-- sp_crear_triggers_aud_maestros as for the others.
CALL sp_crear_triggers_aud_maestros();
