-- The numbering ranges the authority answered are written only by
-- SP_FE_RANGOS_AUTORIDAD (sessions read them) and are audited: a range
-- changed leaves its row in the log.
CALL sp_crear_triggers_aud_tabla('fe_rangos');
